#include "battle/BattleLaterLink.h"

#include <string>

#include "base/EventLog.h"
#include "battle/FightingRole.h"

namespace {

// "<area> <call> not built", the form every report of a class that is not part of the game yet takes.
void report(const char* area, const std::string& call) {
    ox::EventLog::emit(area, call + " not built");
}

std::string nameOf(const FightingRole* fighter) {
    return fighter ? fighter->getBattleName() : std::string("nobody");
}

}  // namespace

namespace BattleLaterLink {

bool skillBar(SkillBarCall call) {
    static const char* const kCalls[] = {"layer()", "updateUI()", "hideSkills()", "updatePoints()",
                                         "isEnabled()"};
    report("battle", std::string("KivBattleSkillSelectionLayer::") + kCalls[static_cast<int>(call)]);
    return false;
}

bool runSkill(const char* phase, unsigned skillId, int level, bool hero, FightingRole* attacker,
              const BattleFighters& defenders) {
    std::string targets;
    for (const FightingRole* defender : defenders)
        if (defender)
            targets += (targets.empty() ? "" : " ") + nameOf(defender);
    report("battle", std::string("Skill(") + std::to_string(skillId) + ", " + std::to_string(level) + ", " +
                         (hero ? "hero" : "not hero") + ") of the " + phase + " phase by " +
                         nameOf(attacker) + " on " + (targets.empty() ? "nobody" : targets));
    return true;
}

void showVictory(unsigned mapId, int mapIndex) {
    report("battle",
           "KivBattleWinLayer::layer(" + std::to_string(mapId) + ", " + std::to_string(mapIndex) + ")");
}

void showDefeat() {
    report("battle", "KivBattleLoseLayer::layer()");
}

ox::Node* showEscape(bool success) {
    report("battle", std::string("KivBattleEscapeLayer::layer(") + (success ? "true" : "false") + ")");
    return nullptr;
}

void luckyBag(LuckyBagCount count) {
    report("rewards", count == LuckyBagCount::KillMonster ? "LuckyBagManager::addKillMonsterTimes()"
                                                          : "LuckyBagManager::addSingleOutTimes()");
}

void bigMap(BigMapRecord record, unsigned id, int mapIndex) {
    if (record == BigMapRecord::SingleOutCount)
        report("bigmap", "BigMapManager::addSingleOutCount(" + std::to_string(id) + ")");
    else
        report("bigmap",
               "BigMapManager::addFightedNpc(" + std::to_string(id) + ", " + std::to_string(mapIndex) + ")");
}

void recordLastChallengeLevel(unsigned levelId) {
    report("story", "LevelChallengeManager::setRecordLastLevelId(" + std::to_string(levelId) + ")");
}

}  // namespace BattleLaterLink
