#include "MapActors.h"

#include <cstdio>

#include "base/EventLog.h"

namespace MapActors {

namespace {

void report(const std::string& text) {
    ox::EventLog::emit("map", text);
}

std::string at(const ox::Vec2& p) {
    char text[64];
    std::snprintf(text, sizeof text, " at (%g,%g)", p.x, p.y);
    return text;
}

std::string ratio(float r) {
    char text[32];
    std::snprintf(text, sizeof text, " ratio %g", r);
    return text;
}

}  // namespace

ox::Node* createNpc(const NpcSpawnInfo& spawn) {
    report("Npc::create " + std::to_string(spawn.id) + at(spawn.position) + ratio(spawn.sizeRatio));
    return nullptr;
}

ox::Node* createMonster(const MonsterSpawnInfo& spawn) {
    report("Monster::create role " + std::to_string(spawn.roleId) + " index " +
           std::to_string(spawn.mapIndex) + at(spawn.position) + ratio(spawn.sizeRatio));
    return nullptr;
}

void initMonster(ox::Node*, unsigned preCutscenesId, unsigned postCutscenesId, unsigned postNeedStoryId,
                 bool movable) {
    report("Monster settings pre " + std::to_string(preCutscenesId) + " post " +
           std::to_string(postCutscenesId) + " story " + std::to_string(postNeedStoryId) +
           (movable ? " movable" : " fixed"));
}

ox::Node* createCollectableItem(unsigned collectionId, float sizeRatio, const ox::Vec2& position) {
    report("CollectableItem::create " + std::to_string(collectionId) + at(position) + ratio(sizeRatio));
    return nullptr;
}

ox::Node* createCoinItem(const ox::Vec2& position) {
    report("CoinItem::create" + at(position));
    return nullptr;
}

ox::Node* createBigMapChangeMapLayer(int levelId, const ox::Vec2& position) {
    report("KivBigMapChangeMapLayer::layer " + std::to_string(levelId) + at(position));
    return nullptr;
}

ox::Node* createBigMapTownLayer(int townId, float sizeRatio, const ox::Vec2& position) {
    report("KivBigMapTownLayer::layer " + std::to_string(townId) + at(position) + ratio(sizeRatio));
    return nullptr;
}

ox::Node* createBigMapStopCarLayer(unsigned levelId, const ox::Vec2& position) {
    report("KivBigMapStopCarLayer::layer " + std::to_string(levelId) + at(position));
    return nullptr;
}

ox::Node* createBigMapPetLayer(unsigned spotId, const ox::Vec2& position) {
    report("KivBigMapPetLayer::layer " + std::to_string(spotId) + at(position));
    return nullptr;
}

ox::Node* createBigMapSceneryLayer(unsigned levelId, const ox::Vec2& position) {
    report("KivBigMapSceneryLayer::layer " + std::to_string(levelId) + at(position));
    return nullptr;
}

ox::Node* createBigMapTitleLayer(const std::string& title, bool arrowVisible, const ox::Vec2& position) {
    report("KivBigMapTitleLayer \"" + title + "\"" + (arrowVisible ? " with arrow" : "") + at(position));
    return nullptr;
}

std::string getTownName(ox::Node*) {
    report("KivBigMapTownLayer name");
    return {};
}

std::string getSceneryName(ox::Node*) {
    report("KivBigMapSceneryLayer::getSceneryName");
    return {};
}

bool isBigMapLocked(unsigned levelId) {
    report("BigMapManager::isMapLock " + std::to_string(levelId));
    return false;
}

bool isNpcFought(unsigned levelId, unsigned monsterTypeId) {
    report("BigMapManager::isNpcFight " + std::to_string(levelId) + " " + std::to_string(monsterTypeId));
    return false;
}

unsigned getNpcId(ox::Node*) {
    report("Npc::getId");
    return 0;
}

bool getNpcStoryFlag(ox::Node*) {
    report("Npc::getStoryIdControllerFlag");
    return false;
}

bool hitTestNpc(ox::Node*, const ox::Vec2& point) {
    report("Npc::hitTest" + at(point));
    return false;
}

void updateNpc(ox::Node*, float) {
    report("Npc::updateInner");
}

void stopNpcWalking(ox::Node*) {
    report("Npc::stopWalking");
}

void setNpcStoryHint(ox::Node*, bool show) {
    report(std::string("Npc::setStoryHint ") + (show ? "true" : "false"));
}

ox::Vec2 getMonsterOriginalPosition(ox::Node*) {
    report("Monster::getOriginalPosition");
    return {};
}

int getMonsterIndex(ox::Node*) {
    report("Monster::getMonsterIndexInMap");
    return 0;
}

void updateMonster(ox::Node*, float) {
    report("Monster::updateInner");
}

void stopMonsterWalking(ox::Node*) {
    report("Monster::stopWalking");
}

bool hitTestCollectableItem(ox::Node*, const ox::Vec2& point) {
    report("CollectableItem::hitTest" + at(point));
    return false;
}

unsigned getCollectableItemId(ox::Node*) {
    report("CollectableItem::getCollectionId");
    return 0;
}

bool hitTestCoinItem(ox::Node*, const ox::Vec2& point) {
    report("CoinItem::hitTest" + at(point));
    return false;
}

void flushCoinItem(ox::Node*) {
    report("CoinItem::flush");
}

int getBaseItemType(ox::Node*) {
    report("BaseItemLayer::getItemType");
    return 0;
}

bool hitTestBaseItem(ox::Node*, const ox::Vec2& point) {
    report("BaseItemLayer::hitTest" + at(point));
    return false;
}

void setBaseItemSelected(ox::Node*, bool selected) {
    report(std::string("BaseItemLayer::setSelected ") + (selected ? "true" : "false"));
}

void setBaseItemArmatureColor(ox::Node*, const ox::Color3B& color) {
    report("BaseItemLayer armature colour " + std::to_string(color.r) + "," + std::to_string(color.g) + "," +
           std::to_string(color.b));
}

void hideBaseItemAnimation(ox::Node*) {
    report("BaseItemLayer::hideAnimation");
}

void updateBigMapTitle(ox::Node*, float) {
    report("KivBigMapTitleLayer::update");
}

}  // namespace MapActors
