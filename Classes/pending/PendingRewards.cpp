/*
 * Reports each call under the area "rewards" and does nothing else; the layer request also returns
 * null.
 */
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


}  // namespace pending
