#include "pending/PendingRewards.h"

#include <string>

namespace pending {
namespace {
const char* const kArea = "rewards";
}

void bAchievementManager(Singleton request) {
    report(kArea, "BAchievementManager", request);
}

ox::Layer* kivAchievementLayer() {
    report(kArea, "KivAchievementLayer::layer()");
    return nullptr;
}

ox::Scene* kivDirectMainScene(int tab) {
    report(kArea, "KivDirectMainScene::scene(" + std::to_string(tab) + ")");
    return nullptr;
}

}  // namespace pending
