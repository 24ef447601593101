#pragma once

namespace ox {
class Layer;
}

// The map's screens: the HUD, the current-story panel, the collecting bar and its unlock hint, the map
// loading screen and the loading animation. Each function gives null for its layer (nothing is added) and
// the neutral answer to a question: no, nothing open, nothing finished.
namespace pending {

enum class GameUiLayerRequest {
    Layer,                    // KivGameUiLayer::layer()
    HideFunctionUi,           // hideFunctionUi()
    SetSmallMapLayerVisible,  // setSmallMapLayerVisible(value)
    ResetSmallMap,            // resetSmallMap(), at each map change
    UpdateByStory,            // updateByStory(storyId), when a story step is done
    // Asked or told every frame, reported once a game:
    UpdateMapPosition,   // updateMapPosition(hero position)
    IsUiOpened,          // isUiOpened(): the function menu is closed
    IsShowHint,          // isShowHint(): no goal to point to
    GetHintPosition,     // getHintPosition()
    SetVisible,          // setVisible(value)
    SetSmallMapVisible,  // the small map's setVisible(value)
};
ox::Layer* kivGameUiLayer(GameUiLayerRequest request, bool value = false);

enum class CurrentStoryLayerRequest {
    Layer,                 // KivCurrentStoryLayer::layer()
    UpdateStoryHintText,   // updateStoryHintText()
    ShowStoryUpdateLayer,  // showStoryUpdateLayer(awardType, awardValue)
    SetVisible,            // setVisible(first != 0), every frame, reported once a game
};
// `first` and `second`: the award type and value of showStoryUpdateLayer, or the visibility.
ox::Layer* kivCurrentStoryLayer(CurrentStoryLayerRequest request, int first = 0, int second = 0);

enum class CollectionLayerRequest {
    Layer,              // KivCollectionLayer::layer()
    StartCollect,       // startCollect(item)
    StopCollect,        // stopCollect()
    GetCollectingItem,  // getCollectingItem(): none
    IsVisible,          // isVisible(), every frame, reported once a game: hidden
};
ox::Layer* kivCollectionLayer(CollectionLayerRequest request);

enum class CollectionUnlockLayerRequest {
    Layer,  // KivCollectionUnlockLayer::layer()
    // Asked or told every frame, reported once a game:
    SetUnlockItem,  // setUnlockItem(itemId, count) and show it: the hero asks again while it stays hidden
    IsVisible,      // isVisible(): hidden
};
ox::Layer* kivCollectionUnlockLayer(CollectionUnlockLayerRequest request, unsigned itemId = 0, int count = 0);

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
    HideAnimation,  // hideAnimation()
};
ox::Layer* kivAnimationLoadingLayer(AnimationLoadingLayerRequest request);

}  // namespace pending
