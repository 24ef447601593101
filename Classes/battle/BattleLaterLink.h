#pragma once

// The managers the battle calls that are not part of the game yet: the big map's progress and the challenge
// levels. Each is reached through one function here that reports the request in the event log as
// "<area> <Class>::<call> not built" (areas "bigmap", "story") and does nothing else, so the real class
// replaces exactly one function.
namespace BattleLaterLink {

// BigMapManager: addSingleOutCount(duel character id) and addFightedNpc(level id, map index).
enum class BigMapRecord { SingleOutCount, FightedNpc };
void bigMap(BigMapRecord record, unsigned id, int mapIndex = 0);

// LevelChallengeManager::setRecordLastLevelId(level id).
void recordLastChallengeLevel(unsigned levelId);

}  // namespace BattleLaterLink
