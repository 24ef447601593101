#include "bigmap/HubLaterLink.h"

#include <string>

#include "pending/PendingReport.h"

namespace HubLaterLink {

ox::Layer* happinessLayer(HappinessCall call, HappinessEvent* listener, int roleId) {
    (void)listener;
    switch (call) {
        case HappinessCall::Layer:
            pending::report("scenery", "KivHappinessLayer::layer(hub)");
            break;
        case HappinessCall::ReSetMission:
            pending::report("scenery", "KivHappinessLayer::reSetMission(" + std::to_string(roleId) + ")");
            break;
        case HappinessCall::ShowLayer:
            pending::report("scenery", "KivHappinessLayer::showLayer()");
            break;
    }
    return nullptr;
}

bool intimacyManager(IntimacyQuestion question, int roleId) {
    const char* call = question == IntimacyQuestion::HasUnFinishMission ? "IntimacyManager::hasUnFinishMission("
                                                                        : "IntimacyManager::isCurMissionCanFinish(";
    pending::report("scenery", call + std::to_string(roleId) + ")");
    return false;
}

void pushSpriteEvolveScene(unsigned spiritId) {
    pending::report("pets", "KivSpriteEvolveScene::scene(" + std::to_string(spiritId) + ")");
}

ox::Layer* descomposeMainLayer() {
    pending::report("pets", "KivDescomposeMainLayer::layer()");
    return nullptr;
}

void pushDirectMainScene(int tab) {
    pending::report("rewards", "KivDirectMainScene::scene(" + std::to_string(tab) + ")");
}

void pushGameProgressScene() {
    pending::report("map_ui", "KivGameProgressScene::scene()");
}

}  // namespace HubLaterLink
