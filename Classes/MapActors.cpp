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

void showBaseItemAnimation(ox::Node*) {
    report("BaseItemLayer::showAnimation");
}

bool isBaseItemViewVisible(ox::Node*) {
    report("BaseItemLayer view isVisible");
    return false;
}

ox::Rect getBaseItemBoundingBox(ox::Node*) {
    report("BaseItemLayer::getBoundingBox");
    return {};
}

void onShowBaseItem(ox::Node*) {
    report("BaseItemLayer::onShow");
}

void updateBigMapTitle(ox::Node*, float) {
    report("KivBigMapTitleLayer::update");
}

}  // namespace MapActors
