#pragma once

namespace ox {
class Layer;
}

// The follow pets' screens.
namespace pending {

enum class FollowPetIconsLayerRequest {
    Layer,  // KivFollowPetIconsLayer::layer()
    Hide,   // setVisible(false)
};
// Null: no icon ring is added.
ox::Layer* kivFollowPetIconsLayer(FollowPetIconsLayerRequest request);

}  // namespace pending
