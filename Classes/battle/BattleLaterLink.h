#pragma once

#include "battle/BattlePhaseDataCenter.h"

class Skill;

namespace ox {
class Node;
}

// The screens and managers the battle calls that are not part of the game yet: the skill bar, the catch
// popup, the victory, defeat and escape screens, the lucky bag and the big map's progress. Each is reached
// through one function here that reports the request in the event log as
// "<area> <Class>::<call> not built" (areas "battle", "rewards", "bigmap") and gives the neutral
// answer (the victory screen also leaves the battle, see showVictory), so the real class replaces exactly
// one function.
namespace BattleLaterLink {

// What the battle asks of the skill bar (KivBattleSkillSelectionLayer).
enum class SkillBarCall {
    Create,        // layer(), added to the battle scene at z-order 20
    UpdateUi,      // updateUI(): phase 3 starts in manual mode
    HideSkills,    // hideSkills(): phases 3 and 8 end
    UpdatePoints,  // updatePoints(): the points changed
    IsEnabled,     // its enabled flag, which monster taps need
    Show,          // setVisible(true): a skill script shows the battle's controls
    Hide,          // setVisible(false): a skill script hides them
};
// The skill bar; false (no bar, so never enabled).
bool skillBar(SkillBarCall call);

// KivBattleArrestLayer::layer(skill): the catch popup of the running skill, added to the parent layer at
// z-order 20; null: no popup.
ox::Node* showArrest(Skill* skill);

// KivBattleWinLayer::layer(mapId, mapIndex), added to the battle at z-order 14. Until the screen exists,
// what it does to leave is done at once, so a won battle goes back to the map: the world layer learns the
// win (battle state 5, result 1, as the screen's initialisation writes it) and the scene stack goes back to
// its first scene (as the screen's ok does). Its awards, the level run's record and the game events of a won
// battle are the screen's own and do not happen.
void showVictory(unsigned mapId, int mapIndex);
// KivBattleLoseLayer::layer(), added to the battle at z-order 14.
void showDefeat();
// KivBattleEscapeLayer::layer(success), added to the parent layer at z-order 20; null: no popup.
ox::Node* showEscape(bool success);


// The big map's search progress (BigMapManager, nothing without it): addSingleOutCount(duel character id) and
// addFightedNpc(level id, the fight's monster type id, which a character fight passes as its map index).
enum class BigMapRecord { SingleOutCount, FightedNpc };
void bigMap(BigMapRecord record, unsigned id, int mapIndex = 0);

}  // namespace BattleLaterLink
