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

}  // namespace pending
