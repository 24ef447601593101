#include "pending/PendingRewards.h"

namespace pending {
namespace {
const char* const kArea = "rewards";
}

void bAchievementManager(Singleton request) {
    report(kArea, "BAchievementManager", request);
}

void mailManager(Singleton request) {
    report(kArea, "MailManager", request);
}

void directManager(Singleton request) {
    report(kArea, "DirectManager", request);
}

void prizeMissionManagerUpdate() {
    reportOncePerGame(kArea, "PrizeMissionManager::update(dt)");
}

}  // namespace pending
