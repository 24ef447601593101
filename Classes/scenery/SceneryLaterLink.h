#pragma once

// What the scenery and affection screens reach beyond their own classes: the big map's model (nothing without
// one), and the item-source guide, which is not part of the game yet: its function reports the request in
// the event log as "scenery KivItemGuideLayer::layer(...) not built" and adds nothing.
namespace SceneryLaterLink {

// BigMapManager::setShowSearchInfoLayer(show).
void setShowSearchInfoLayer(bool show);
// BigMapManager::addSceneryCount(levelId, levelId): a scenery play recorded on the big map.
void addSceneryCount(int levelId);
// KivItemGuideLayer::layer(itemId, listener, 1), added to `parent`: where to get the item. Adds nothing.
void showItemGuide(unsigned itemId);

}  // namespace SceneryLaterLink
