#pragma once

#include <string>

#include "base/Types.h"

namespace ox {
class Node;
class TmxObject;
}  // namespace ox

// The map's big-map object layers and titles, and the big-map model, belong to classes that are not part of
// the game yet. The map layer reaches each of them through one
// function here: it reports the request under "map" in the event log and gives the neutral answer (no object,
// 0, false, an empty text), so a map loads with its own objects and the requests can be followed. The class
// that is built later replaces its functions.
namespace MapActors {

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

// BigMapManager::isMapLock(levelId) and isNpcFight(levelId, monsterTypeId); false without the manager.
bool isBigMapLocked(unsigned levelId);
bool isNpcFought(unsigned levelId, unsigned monsterTypeId);

// Big-map objects, through BaseItemLayer (a node of another class gives 0, false, an empty box and does
// nothing): item type, hit test, selection, the selection animation, whether its view is shown, its bounding
// box and its popup (onShow). The car stop's armature colour is reported.
int getBaseItemType(ox::Node* item);
bool hitTestBaseItem(ox::Node* item, const ox::Vec2& point);
void setBaseItemSelected(ox::Node* item, bool selected);
void setBaseItemArmatureColor(ox::Node* item, const ox::Color3B& color);
void hideBaseItemAnimation(ox::Node* item);
void showBaseItemAnimation(ox::Node* item);
bool isBaseItemViewVisible(ox::Node* item);
ox::Rect getBaseItemBoundingBox(ox::Node* item);
void onShowBaseItem(ox::Node* item);

// The big-map title's per-frame update.
void updateBigMapTitle(ox::Node* title, float dt);

}  // namespace MapActors
