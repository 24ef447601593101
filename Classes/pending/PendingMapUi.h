#pragma once

namespace ox {
class Layer;
}

// The map's screens: the HUD, the current-story panel, the collecting bar and its unlock hint, the map
// loading screen and the loading animation. Each function gives null for its layer: nothing is added.
namespace pending {

enum class GameUiLayerRequest {
    Layer,           // KivGameUiLayer::layer()
    HideFunctionUi,  // hideFunctionUi()
};
ox::Layer* kivGameUiLayer(GameUiLayerRequest request);

// KivCurrentStoryLayer::layer()
ox::Layer* kivCurrentStoryLayer();
// KivCollectionLayer::layer()
ox::Layer* kivCollectionLayer();
// KivCollectionUnlockLayer::layer()
ox::Layer* kivCollectionUnlockLayer();

enum class MapLoadingLayerRequest {
    Layer,          // KivMapLoadingLayer::layer()
    UpdateTipText,  // updateTipText()
    Show,           // setVisible(true)
    Hide,           // setVisible(false)
};
ox::Layer* kivMapLoadingLayer(MapLoadingLayerRequest request);

enum class AnimationLoadingLayerRequest {
    Layer,          // KivAnimationLoadingLayer::layer()
    Hide,           // setVisible(false)
    ShowAnimation,  // showAnimation()
};
ox::Layer* kivAnimationLoadingLayer(AnimationLoadingLayerRequest request);

}  // namespace pending
