#include "battle/BattleLaterLink.h"

#include <string>

#include "base/EventLog.h"
#include "battle/FightingRole.h"

namespace {

void report(const std::string& text) {
    ox::EventLog::emit("battle", text + " (not built yet)");
}

std::string nameOf(const FightingRole* fighter) {
    return fighter ? fighter->getBattleName() : std::string("nobody");
}

}  // namespace

namespace BattleLaterLink {

bool skillBar(SkillBarCall call) {
    static const char* const kCalls[] = {"create", "updateUI", "hideSkills", "updatePoints", "isEnabled"};
    report(std::string("skill bar ") + kCalls[static_cast<int>(call)]);
    return false;
}

bool runSkill(const char* phase, unsigned skillId, int level, bool hero, FightingRole* attacker,
              const BattleFighters& defenders) {
    std::string text = std::string("skill runner ") + phase + ": skill " + std::to_string(skillId) + " level " +
                       std::to_string(level) + (hero ? " (hero)" : "") + " by " + nameOf(attacker) + " on";
    bool any = false;
    for (const FightingRole* defender : defenders) {
        if (!defender)
            continue;
        text += " " + nameOf(defender);
        any = true;
    }
    if (!any)
        text += " nobody";
    report(text + ", ends at once");
    return true;
}

void showVictory(unsigned mapId, int mapIndex) {
    report("victory screen map " + std::to_string(mapId) + " index " + std::to_string(mapIndex));
}

void showDefeat() {
    report("defeat screen");
}

void showDuelResult(bool won) {
    report(std::string("duel result screen ") + (won ? "won" : "lost"));
}

ox::Node* showEscape(bool success) {
    report(std::string("escape screen ") + (success ? "success" : "fail"));
    return nullptr;
}

void luckyBag(LuckyBagCount count) {
    report(count == LuckyBagCount::KillMonster ? "lucky bag addKillMonsterTimes" : "lucky bag addSingleOutTimes");
}

void bigMap(BigMapRecord record, unsigned id, int mapIndex) {
    if (record == BigMapRecord::SingleOutCount)
        report("big map addSingleOutCount " + std::to_string(id));
    else
        report("big map addFightedNpc level " + std::to_string(id) + " index " + std::to_string(mapIndex));
}

void recordLastChallengeLevel(unsigned levelId) {
    report("challenge levels setRecordLastLevelId " + std::to_string(levelId));
}

}  // namespace BattleLaterLink
