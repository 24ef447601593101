#pragma once

#include "base/Types.h"

namespace ox {
class Node;
}

// What the map layer, the hero and the small map ask of the big-map objects and the big-map model, which they
// hold as plain nodes: each call takes any node and gives the neutral answer (0, false, an empty box, nothing
// done) for a node that is no big-map object or without the manager.
namespace MapActors {

// BigMapManager::isMapLock(levelId) and isNpcFight(levelId, monsterTypeId); false without the manager.
bool isBigMapLocked(unsigned levelId);
bool isNpcFought(unsigned levelId, unsigned monsterTypeId);

// Big-map objects, through BaseItemLayer (a node of another class gives 0, false, an empty box and does
// nothing): item type, hit test, selection, the selection animation, whether its view is shown, its bounding
// box and its popup (onShow).
int getBaseItemType(ox::Node* item);
bool hitTestBaseItem(ox::Node* item, const ox::Vec2& point);
void setBaseItemSelected(ox::Node* item, bool selected);
void hideBaseItemAnimation(ox::Node* item);
void showBaseItemAnimation(ox::Node* item);
bool isBaseItemViewVisible(ox::Node* item);
ox::Rect getBaseItemBoundingBox(ox::Node* item);
void onShowBaseItem(ox::Node* item);

}  // namespace MapActors
