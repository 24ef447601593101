#include "MapActors.h"

#include <cstdio>

#include "BaseItemLayer.h"
#include "BigMapManager.h"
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

BaseItemLayer* baseItem(ox::Node* node) {
    return dynamic_cast<BaseItemLayer*>(node);
}

}  // namespace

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
    const BigMapManager* bigMaps = BigMapManager::getInstance();
    return bigMaps && bigMaps->isMapLock(levelId);
}

bool isNpcFought(unsigned levelId, unsigned monsterTypeId) {
    const BigMapManager* bigMaps = BigMapManager::getInstance();
    return bigMaps && bigMaps->isNpcFight(levelId, monsterTypeId);
}

int getBaseItemType(ox::Node* item) {
    BaseItemLayer* layer = baseItem(item);
    return layer ? layer->getType() : 0;
}

bool hitTestBaseItem(ox::Node* item, const ox::Vec2& point) {
    BaseItemLayer* layer = baseItem(item);
    return layer && layer->hitTest(point);
}

void setBaseItemSelected(ox::Node* item, bool selected) {
    if (BaseItemLayer* layer = baseItem(item))
        layer->setSelect(selected);
}

void setBaseItemArmatureColor(ox::Node*, const ox::Color3B& color) {
    report("BaseItemLayer armature colour " + std::to_string(color.r) + "," + std::to_string(color.g) + "," +
           std::to_string(color.b));
}

void hideBaseItemAnimation(ox::Node* item) {
    if (BaseItemLayer* layer = baseItem(item))
        layer->hideAnimation();
}

void showBaseItemAnimation(ox::Node* item) {
    if (BaseItemLayer* layer = baseItem(item))
        layer->showAnimation();
}

bool isBaseItemViewVisible(ox::Node* item) {
    BaseItemLayer* layer = baseItem(item);
    return layer && layer->getViewVisible();
}

ox::Rect getBaseItemBoundingBox(ox::Node* item) {
    BaseItemLayer* layer = baseItem(item);
    return layer ? layer->getBoundingBox() : ox::Rect();
}

void onShowBaseItem(ox::Node* item) {
    if (BaseItemLayer* layer = baseItem(item))
        layer->onShow();
}

void updateBigMapTitle(ox::Node*, float) {
    report("KivBigMapTitleLayer::update");
}

}  // namespace MapActors
