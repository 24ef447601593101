#include "pending/PendingRewards.h"

#include <string>

namespace pending {
namespace {
const char* const kArea = "rewards";
}

void bAchievementManager(Singleton request) {
    report(kArea, "BAchievementManager", request);
}

void directManager(Singleton request) {
    report(kArea, "DirectManager", request);
}

void prizeMissionManager(PrizeMissionRequest request) {
    switch (request) {
        case PrizeMissionRequest::Update:
            reportOncePerGame(kArea, "PrizeMissionManager::update(dt)");
            break;
        case PrizeMissionRequest::AddMapDestination:
            reportOncePerGame(kArea, "PrizeMissionManager::addMapDestination()");
            break;
        case PrizeMissionRequest::SetCheckPoint:
            reportOncePerGame(kArea, "PrizeMissionManager::setCheckPoint(false)");
            break;
    }
}

ox::Layer* kivAchievementLayer() {
    report(kArea, "KivAchievementLayer::layer()");
    return nullptr;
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
