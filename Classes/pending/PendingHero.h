#pragma once

namespace ox {
class Layer;
class Scene;
}  // namespace ox

// The hero's and the follow pets' screens.
namespace pending {

enum class FollowPetIconsLayerRequest {
    Layer,            // KivFollowPetIconsLayer::layer()
    Hide,             // setVisible(false)
    SetLayerVisible,  // setLayerVisible(true): the ring around a tapped hero
};
// Null: no icon ring is added.
ox::Layer* kivFollowPetIconsLayer(FollowPetIconsLayerRequest request);

enum class FollowPetLayerRequest {
    Layer,  // KivFollowPetLayer::layer(sizeRatio), for each new hero
    // Told every frame, reported once a game:
    UpdateFollowPet,        // updateFollowPet(heroWalking)
    ResetBtnSelectEnabled,  // resetBtnSelectEnabled(value)
    SetScale,               // the hero's size changed
};
// Null: no pet follows the hero.
ox::Layer* kivFollowPetLayer(FollowPetLayerRequest request, bool value = false);

}  // namespace pending
