#include "battle/BattleLaterLink.h"

#include <string>

#include "base/EventLog.h"

namespace {

// "<area> <call> not built", the form every report of a class that is not part of the game yet takes.
void report(const char* area, const std::string& call) {
    ox::EventLog::emit(area, call + " not built");
}

}  // namespace

namespace BattleLaterLink {

void bigMap(BigMapRecord record, unsigned id, int mapIndex) {
    if (record == BigMapRecord::SingleOutCount)
        report("bigmap", "BigMapManager::addSingleOutCount(" + std::to_string(id) + ")");
    else
        report("bigmap",
               "BigMapManager::addFightedNpc(" + std::to_string(id) + ", " + std::to_string(mapIndex) + ")");
}

}  // namespace BattleLaterLink
