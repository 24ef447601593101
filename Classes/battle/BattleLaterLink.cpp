/*
 * Answers the battle's calls for screens that are not built by writing one event-log line per call
 * and returning a neutral value: false for the skill bar, null for a popup. Two functions differ:
 * showVictory also ends the battle in the world and unwinds the scene stack, and bigMap logs
 * nothing and forwards to the real manager.
 */
#include "battle/BattleLaterLink.h"

#include <string>

#include "BigMapManager.h"
#include "WorldLayer.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "battle/KivBattleScene.h"
#include "skill/Skill.h"

namespace {

// "<area> <call> not built", the form every report of a class that is not part of the game yet takes.
void report(const char* area, const std::string& call) {
    ox::EventLog::emit(area, call + " not built");
}

}  // namespace

namespace BattleLaterLink {

bool skillBar(SkillBarCall call) {
    // Indexed by the value of SkillBarCall, so the order must match the enum: Create is 0 and
    // gives "layer()", Hide is 6 and gives "setVisible(false)". A new enumerator needs its string
    // here, or the lookup reads past the end.
    static const char* const kCalls[] = {"layer()",        "updateUI()",          "hideSkills()",
                                         "updatePoints()", "isEnabled()",         "setVisible(true)",
                                         "setVisible(false)"};
    report("battle", std::string("KivBattleSkillSelectionLayer::") + kCalls[static_cast<int>(call)]);
    return false;
}

ox::Node* showArrest(Skill* skill) {
    report("battle", "KivBattleArrestLayer::layer(skill " + std::to_string(skill ? skill->getSkillId() : 0) + ")");
    return nullptr;
}

void showVictory(unsigned mapId, int mapIndex) {
    report("battle",
           "KivBattleWinLayer::layer(" + std::to_string(mapId) + ", " + std::to_string(mapIndex) + ")");
    KivBattleScene::endInWorld(BattleResultWin);
    ox::Director::getInstance()->popToSceneStackLevel(1);
}

void showDefeat() {
    report("battle", "KivBattleLoseLayer::layer()");
}

ox::Node* showEscape(bool success) {
    report("battle", std::string("KivBattleEscapeLayer::layer(") + (success ? "true" : "false") + ")");
    return nullptr;
}

void bigMap(BigMapRecord record, unsigned id, int mapIndex) {
    BigMapManager* bigMaps = BigMapManager::getInstance();
    if (!bigMaps)
        return;
    if (record == BigMapRecord::SingleOutCount)
        bigMaps->addSingleOutCount(int(id));
    else
        bigMaps->addFightedNpc(id, unsigned(mapIndex));
}

}  // namespace BattleLaterLink
