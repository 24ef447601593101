#pragma once

#include "battle/BattlePhaseDataCenter.h"

class FightingRole;

namespace ox {
class Node;
}

// The screens and managers the battle calls that are not part of the game yet: the skill bar, the skill
// runner, the victory, defeat and escape screens, the lucky bag, the big map's progress and the
// challenge levels. Each is reached through one function here that reports the request in the event log as
// "<area> <Class>::<call> not built" (areas "battle", "rewards", "bigmap", "story") and gives the neutral
// answer, so the real class replaces exactly one function.
namespace BattleLaterLink {

// What the battle asks of the skill bar (KivBattleSkillSelectionLayer).
enum class SkillBarCall {
    Create,        // layer(), added to the battle scene at z-order 20
    UpdateUi,      // updateUI(): phase 3 starts in manual mode
    HideSkills,    // hideSkills(): phases 3 and 8 end
    UpdatePoints,  // updatePoints(): the points changed
    IsEnabled,     // its enabled flag, which monster taps need
};
// The skill bar; false (no bar, so never enabled).
bool skillBar(SkillBarCall call);

// The skill runner (a Skill, owned by phases 5, 6 and 8): `skillId` cast by the attacker at `level` on the
// defenders (for phases 6 and 8 the choice is the runner's own, and `skillId` is 0). True: the cast has
// ended (it ends at once).
bool runSkill(const char* phase, unsigned skillId, int level, bool hero, FightingRole* attacker,
              const BattleFighters& defenders);

// KivBattleWinLayer::layer(mapId, mapIndex), added to the battle at z-order 14.
void showVictory(unsigned mapId, int mapIndex);
// KivBattleLoseLayer::layer(), added to the battle at z-order 14.
void showDefeat();
// KivBattleEscapeLayer::layer(success), added to the parent layer at z-order 20; null: no popup.
ox::Node* showEscape(bool success);

// LuckyBagManager's counters.
enum class LuckyBagCount { KillMonster, SingleOut };
void luckyBag(LuckyBagCount count);

// BigMapManager: addSingleOutCount(duel character id) and addFightedNpc(level id, map index).
enum class BigMapRecord { SingleOutCount, FightedNpc };
void bigMap(BigMapRecord record, unsigned id, int mapIndex = 0);

// LevelChallengeManager::setRecordLastLevelId(level id).
void recordLastChallengeLevel(unsigned levelId);

}  // namespace BattleLaterLink
