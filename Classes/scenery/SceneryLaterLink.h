#pragma once

// What the scenery and affection screens reach that is not part of the game yet: the big map's model and the
// item-source guide. Each is one function that reports the request in the event log as
// "<area> <Class>::<call> not built" and gives the neutral answer, so the real class replaces exactly one
// function.
namespace SceneryLaterLink {

// BigMapManager::setShowSearchInfoLayer(show).
void setShowSearchInfoLayer(bool show);
// BigMapManager::addSceneryCount(levelId, levelId): a scenery play recorded on the big map.
void addSceneryCount(int levelId);
// KivItemGuideLayer::layer(itemId, listener, 1), added to `parent`: where to get the item. Adds nothing.
void showItemGuide(unsigned itemId);

}  // namespace SceneryLaterLink
