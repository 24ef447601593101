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

}  // namespace pending
