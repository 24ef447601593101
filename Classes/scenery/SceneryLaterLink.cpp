#include "scenery/SceneryLaterLink.h"

#include <string>

#include "pending/PendingReport.h"

namespace SceneryLaterLink {

void setShowSearchInfoLayer(bool show) {
    pending::report("bigmap", std::string("BigMapManager::setShowSearchInfoLayer(") + (show ? "true" : "false") + ")");
}

void addSceneryCount(int levelId) {
    const std::string level = std::to_string(levelId);
    pending::report("bigmap", "BigMapManager::addSceneryCount(" + level + ", " + level + ")");
}

void showItemGuide(unsigned itemId) {
    pending::report("scenery", "KivItemGuideLayer::layer(" + std::to_string(itemId) + ", listener, 1)");
}

}  // namespace SceneryLaterLink
