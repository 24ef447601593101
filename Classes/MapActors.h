#pragma once

#include <string>

#include "base/Types.h"

namespace ox {
class Node;
class TmxObject;
}  // namespace ox

// What the map makes of an "npc" object, handed to the character's creation.
struct NpcSpawnInfo {
    unsigned id = 0;
    float sizeRatio = 1;
    ox::Vec2 position;
    unsigned monsterTypeId = 0;
    unsigned patrolPoint = 0;
    bool dummy = false;
    bool clickable = true;
    float moveSpeedRatio = 1;
    std::string functionIcon;
    bool hasFaceTo = false;
    bool faceTo = false;
    std::string animation;
    bool hasColor = false;
    ox::Color3B color;
    // The object, for the character's "Story-<story id>" flags.
    const ox::TmxObject* object = nullptr;
};

// What the map makes of a "monster" object.
struct MonsterSpawnInfo {
    int mapIndex = 0;
    unsigned roleId = 0;
    float sizeRatio = 1;
    ox::Vec2 position;
};

// The map's characters, monsters, collectables, coins, big-map object layers and titles, and the big-map
// model, belong to classes that are not part of the game yet. The map layer reaches each of them through one
// function here: it reports the request under "map" in the event log and gives the neutral answer (no object,
// 0, false, an empty text), so a map loads with its own objects and the requests can be followed. The class
// that is built later replaces its functions.
namespace MapActors {

// Npc::create(id, sizeRatio) and the settings the map loader gives it.
ox::Node* createNpc(const NpcSpawnInfo& spawn);
// Monster::create(roleId, sizeRatio) with its map index.
ox::Node* createMonster(const MonsterSpawnInfo& spawn);
// The monster's cutscene ids, its story id and whether it walks toward the hero.
void initMonster(ox::Node* monster, unsigned preCutscenesId, unsigned postCutscenesId,
                 unsigned postNeedStoryId, bool movable);
// CollectableItem::create(collectionId, sizeRatio).
ox::Node* createCollectableItem(unsigned collectionId, float sizeRatio, const ox::Vec2& position);
// CoinItem::create().
ox::Node* createCoinItem(const ox::Vec2& position);
// The big-map object layers: KivBigMapChangeMapLayer::layer, KivBigMapTownLayer::layer,
// KivBigMapStopCarLayer::layer, KivBigMapPetLayer::layer, KivBigMapSceneryLayer::layer, and the title
// KivBigMapTitleLayer showing a name (with its arrow or not).
ox::Node* createBigMapChangeMapLayer(int levelId, const ox::Vec2& position);
ox::Node* createBigMapTownLayer(int townId, float sizeRatio, const ox::Vec2& position);
ox::Node* createBigMapStopCarLayer(unsigned levelId, const ox::Vec2& position);
ox::Node* createBigMapPetLayer(unsigned spotId, const ox::Vec2& position);
ox::Node* createBigMapSceneryLayer(unsigned levelId, const ox::Vec2& position);
ox::Node* createBigMapTitleLayer(const std::string& title, bool arrowVisible, const ox::Vec2& position);
std::string getTownName(ox::Node* town);
std::string getSceneryName(ox::Node* scenery);

// BigMapManager::isMapLock(levelId): not locked.
bool isBigMapLocked(unsigned levelId);
// BigMapManager::isNpcFight(levelId, monsterTypeId): not fought.
bool isNpcFought(unsigned levelId, unsigned monsterTypeId);

// Characters: their id, story flag (StoryIdController::getStoryIdControllerFlag), hit test (Role::hitTest),
// per-frame update (updateInner), walking stop and story hint (Npc::setStoryHint).
unsigned getNpcId(ox::Node* npc);
bool getNpcStoryFlag(ox::Node* npc);
bool hitTestNpc(ox::Node* npc, const ox::Vec2& point);
void updateNpc(ox::Node* npc, float dt);
void stopNpcWalking(ox::Node* npc);
void setNpcStoryHint(ox::Node* npc, bool show);

// Monsters: starting position (Monster::getOriginalPosition), map index, per-frame update and walking stop.
ox::Vec2 getMonsterOriginalPosition(ox::Node* monster);
int getMonsterIndex(ox::Node* monster);
void updateMonster(ox::Node* monster, float dt);
void stopMonsterWalking(ox::Node* monster);

// Collectables: hit test and collection id. Coins: hit test (within 64 points) and pick-up (CoinItem::flush).
bool hitTestCollectableItem(ox::Node* item, const ox::Vec2& point);
unsigned getCollectableItemId(ox::Node* item);
bool hitTestCoinItem(ox::Node* coin, const ox::Vec2& point);
void flushCoinItem(ox::Node* coin);

// Big-map objects (BaseItemLayer): item type, hit test, selection, the car stop's armature colour and the
// selection animation.
int getBaseItemType(ox::Node* item);
bool hitTestBaseItem(ox::Node* item, const ox::Vec2& point);
void setBaseItemSelected(ox::Node* item, bool selected);
void setBaseItemArmatureColor(ox::Node* item, const ox::Color3B& color);
void hideBaseItemAnimation(ox::Node* item);

// The big-map title's per-frame update.
void updateBigMapTitle(ox::Node* title, float dt);

}  // namespace MapActors
