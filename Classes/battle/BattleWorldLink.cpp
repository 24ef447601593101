/*
 * Stands between the battle and the world layer: calls are turned into event log lines, and the
 * queries return an empty level run or a null texture. Starting a battle goes further, as it also
 * creates the battle scene and pushes it on the director.
 */
#include "battle/BattleWorldLink.h"

#include <string>

#include "base/Director.h"
#include "base/EventLog.h"
#include "battle/KivBattleScene.h"

namespace {

// "world <call> not built", the form every report of a class that is not part of the game yet takes.
void report(const std::string& call) {
    ox::EventLog::emit("world", call + " not built");
}

}  // namespace

namespace BattleWorldLink {

void setBattleState(int state) {
    report("WorldLayer::setBattleState(" + std::to_string(state) + ")");
}

void setBattleResult(int result) {
    report("WorldLayer::setBattleResult(" + std::to_string(result) + ")");
}

void setBattleStateNpc(unsigned npcId) {
    report("WorldLayer::setBattleStateNpc(" + std::to_string(npcId) + ")");
}

LevelRun getLevelInfo() {
    report("WorldLayer::getLevelInfo()");
    return LevelRun();
}

void changeMap(unsigned mapId, unsigned spawnIndex) {
    report("WorldLayer::changeMap(" + std::to_string(mapId) + ", " + std::to_string(spawnIndex) + ")");
}

ox::Texture2D* getBattleBackgroundTexture() {
    report("MapLayer::getBattleBgTexture()");
    return nullptr;
}

// The logged call names only the index, with the map id added after it.
void startBattle(unsigned mapId, int index) {
    report("WorldLayer::startBattle(" + std::to_string(index) + ") on map " + std::to_string(mapId));
    // Reported before the scene is created, so the state line appears even when no scene results
    // and nothing is pushed.
    setBattleState(kBattleStateInBattle);
    if (ox::Scene* battle = KivBattleScene::scene(mapId, index, BATTLE_TYPE_NORMAL, false))
        ox::Director::getInstance()->pushScene(battle);
}

}  // namespace BattleWorldLink
