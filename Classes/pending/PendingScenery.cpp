/*
 * Reports each call under the area "scenery" and changes no state; the query for a companion's
 * level also returns a default IntimacyLevel.
 */
#include "pending/PendingScenery.h"

namespace pending {
namespace {
const char* const kArea = "scenery";
}

void sceneryManager(TimedSingleton request) {
    report(kArea, "SceneryManager", request);
}

void intimacyManager(Singleton request) {
    report(kArea, "IntimacyManager", request);
}

IntimacyLevel intimacyManager(unsigned /*roleId*/) {
    reportOncePerGame(kArea, "IntimacyManager::getCurInitmacyLevelDbInfo(row, roleId)");
    return IntimacyLevel();
}

}  // namespace pending
