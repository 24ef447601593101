#pragma once

#include "pending/PendingReport.h"

namespace ox {
class Layer;
class Scene;
}  // namespace ox

// Comics, the play guide, the black screen and dialogue box of the cutscenes, and the level and chapter
// overlays.
namespace pending {

// ComicManager::createInstance() / deleteInstance()
void comicManager(Singleton request);
// PlayGuideManager::createInstance() / deleteInstance()
void playGuideManager(Singleton request);

// KivTalkLayer::layer(): null, no dialogue box is added.
ox::Layer* kivTalkLayer();

enum class MiniLevelInfoLayerRequest {
    // Told every frame by the world layer, reported once a game:
    SetVisible,  // KivMiniLevelInfoLayer::getInstance()->setVisible(value)
    UpdateUi,    // updateUi()
};
// Null: the HUD has no in-level panel.
ox::Layer* kivMiniLevelInfoLayer(MiniLevelInfoLayerRequest request, bool value = false);

// KivStoryReviewScene::scene(tab): null, nothing is pushed.
ox::Scene* kivStoryReviewScene(int tab);

// KivClearLevelLayer::layer(levelId), the sweep of a three-star level: null, nothing is added.
ox::Layer* kivClearLevelLayer(unsigned levelId);

}  // namespace pending
