#pragma once

// The manager the battle calls that is not part of the game yet: the big map's progress. It is reached
// through one function here that reports the request in the event log as "bigmap <Class>::<call> not built"
// and does nothing else, so the real class replaces exactly one function.
namespace BattleLaterLink {

// The big map's search progress (BigMapManager, nothing without it): addSingleOutCount(duel character id) and
// addFightedNpc(level id, the fight's monster type id, which a character fight passes as its map index).
enum class BigMapRecord { SingleOutCount, FightedNpc };
void bigMap(BigMapRecord record, unsigned id, int mapIndex = 0);

}  // namespace BattleLaterLink
