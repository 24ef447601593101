#pragma once

// What the scenery and affection screens reach beyond their own classes: the big map's model (nothing without
// one).
namespace SceneryLaterLink {

// BigMapManager::setShowSearchInfoLayer(show).
void setShowSearchInfoLayer(bool show);
// BigMapManager::addSceneryCount(levelId, levelId): a scenery play recorded on the big map.
void addSceneryCount(int levelId);

}  // namespace SceneryLaterLink
