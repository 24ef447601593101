#pragma once

namespace ox {
class Texture2D;
}

// Everything the battle reads from or writes to the world layer (WorldLayer and its current map), in one
// place. Until the world layer is wired in here, each function reports the request in the event log as
// "world <Class>::<call> not built" and gives the neutral answer.
namespace BattleWorldLink {

// The world layer's battle states and results that the battle writes.
constexpr int kBattleStateInBattle = 4;
constexpr int kBattleStateCleanUp = 5;
constexpr int kBattleResultNone = 0;
constexpr int kBattleResultWon = 1;
constexpr int kBattleResultLost = 2;
constexpr int kBattleResultNoResult = 3;

// What the battle keeps of the world layer's current level run (a copy of its LevelInfo).
struct LevelRun {
    unsigned levelId = 0;
    int levelType = 0;  // LevelType; 0 for the run without a level
};

// WorldLayer::setBattleState.
void setBattleState(int state);
// WorldLayer::setBattleResult.
void setBattleResult(int result);
// WorldLayer::setBattleStateNpc: the character to remove from the map after a won fight.
void setBattleStateNpc(unsigned npcId);
// WorldLayer::getLevelInfo(), copied; the run without a level (0, 0).
LevelRun getLevelInfo();
// WorldLayer::changeMap.
void changeMap(unsigned mapId, unsigned spawnIndex);
// The current map's battle background texture (MapLayer); null: no map.
ox::Texture2D* getBattleBackgroundTexture();
// WorldLayer::startBattle(index): battle state 4 and the battle pushed for the monster team (map id, index).
// The world layer names its current map itself; until it is wired the caller names the map.
void startBattle(unsigned mapId, int index);

}  // namespace BattleWorldLink
