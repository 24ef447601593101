#include "scenery/SceneryLaterLink.h"

#include <string>

#include "BigMapManager.h"
#include "pending/PendingReport.h"

namespace SceneryLaterLink {

void setShowSearchInfoLayer(bool show) {
    if (BigMapManager* bigMaps = BigMapManager::getInstance())
        bigMaps->setShowSearchInfoLayer(show);
}

void addSceneryCount(int levelId) {
    if (BigMapManager* bigMaps = BigMapManager::getInstance())
        bigMaps->addSceneryCount(levelId, levelId);
}

void showItemGuide(unsigned itemId) {
    pending::report("scenery", "KivItemGuideLayer::layer(" + std::to_string(itemId) + ", listener, 1)");
}

}  // namespace SceneryLaterLink
