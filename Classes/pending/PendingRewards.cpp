#include "pending/PendingRewards.h"

#include <string>

namespace pending {
namespace {
const char* const kArea = "rewards";
}

ox::Scene* kivDirectMainScene(int tab) {
    report(kArea, "KivDirectMainScene::scene(" + std::to_string(tab) + ")");
    return nullptr;
}

}  // namespace pending
