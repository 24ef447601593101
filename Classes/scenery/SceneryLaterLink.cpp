/*
 * Passes two calls from the scenery screens to the big map's model, and drops them silently while
 * there is no BigMapManager.
 */
#include "scenery/SceneryLaterLink.h"

#include "BigMapManager.h"

namespace SceneryLaterLink {

void setShowSearchInfoLayer(bool show) {
    if (BigMapManager* bigMaps = BigMapManager::getInstance())
        bigMaps->setShowSearchInfoLayer(show);
}

void addSceneryCount(int levelId) {
    if (BigMapManager* bigMaps = BigMapManager::getInstance())
        bigMaps->addSceneryCount(levelId, levelId);
}

}  // namespace SceneryLaterLink
