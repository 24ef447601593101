#include "pending/PendingRewards.h"

#include <string>

namespace pending {
namespace {
const char* const kArea = "rewards";
}

void directManager(Singleton request) {
    report(kArea, "DirectManager", request);
}

ox::Scene* kivDirectMainScene(int tab) {
    report(kArea, "KivDirectMainScene::scene(" + std::to_string(tab) + ")");
    return nullptr;
}

ox::Layer* kivMailLayer() {
    report(kArea, "KivMailLayer::layer()");
    return nullptr;
}

}  // namespace pending
