#include "battle/BattleWorldLink.h"

#include <string>

#include "base/Director.h"
#include "base/EventLog.h"
#include "battle/KivBattleScene.h"

namespace {

void report(const std::string& text) {
    ox::EventLog::emit("world", text + " (no world layer yet)");
}

}  // namespace

namespace BattleWorldLink {

void setBattleState(int state) {
    report("setBattleState " + std::to_string(state));
}

void setBattleResult(int result) {
    report("setBattleResult " + std::to_string(result));
}

void setBattleStateNpc(unsigned npcId) {
    report("setBattleStateNpc " + std::to_string(npcId));
}

LevelRun getLevelInfo() {
    return LevelRun();
}

void changeMap(unsigned mapId, unsigned spawnIndex) {
    report("changeMap " + std::to_string(mapId) + " spawn " + std::to_string(spawnIndex));
}

ox::Texture2D* getBattleBackgroundTexture() {
    return nullptr;
}

void startBattle(unsigned mapId, int index) {
    report("startBattle map " + std::to_string(mapId) + " index " + std::to_string(index));
    setBattleState(kBattleStateInBattle);
    if (ox::Scene* battle = KivBattleScene::scene(mapId, index, BATTLE_TYPE_NORMAL, false))
        ox::Director::getInstance()->pushScene(battle);
}

}  // namespace BattleWorldLink
