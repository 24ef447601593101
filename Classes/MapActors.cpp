/*
 * Forwards questions about big-map objects and the big-map model, so that callers need to know
 * neither BaseItemLayer nor BigMapManager. The object calls go through baseItem, which checks the
 * node's class at run time, and the two model calls look the manager up afresh. Nothing is cached
 * between calls.
 */
#include "MapActors.h"

#include "BaseItemLayer.h"
#include "BigMapManager.h"

namespace MapActors {

namespace {

BaseItemLayer* baseItem(ox::Node* node) {
    // The cast gives null for a null node as well as for a node of another class, so the callers
    // below need one check for both.
    return dynamic_cast<BaseItemLayer*>(node);
}

}  // namespace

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
    // Type 0 therefore also means that the node is no big-map object.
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

}  // namespace MapActors
