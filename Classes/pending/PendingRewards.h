#pragma once

#include "pending/PendingReport.h"

namespace ox {
class Layer;
class Scene;
}  // namespace ox

// The shop, reward and event managers, and the operations the activity and prize-mission managers do not
// have yet.
namespace pending {

// BAchievementManager::createInstance() / deleteInstance()
void bAchievementManager(Singleton request);
// DirectManager::createInstance() / deleteInstance()
void directManager(Singleton request);
enum class PrizeMissionRequest {
    Update,             // PrizeMissionManager::update(dt), every frame, reported once a game
    AddMapDestination,  // addMapDestination(hero position), every frame the hero stands, reported once a game
    SetCheckPoint,      // setCheckPoint(false), each walk of the hero, reported once a game
};
void prizeMissionManager(PrizeMissionRequest request);

// The screens the HUD opens. Null: nothing is shown.
// KivAchievementLayer::layer(), added to the running scene.
ox::Layer* kivAchievementLayer();
// KivDirectMainScene::scene(tab), pushed.
ox::Scene* kivDirectMainScene(int tab);
// KivMailLayer::layer(), added to the HUD.
ox::Layer* kivMailLayer();

}  // namespace pending
