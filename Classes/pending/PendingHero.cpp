#include "pending/PendingHero.h"

#include "pending/PendingReport.h"

namespace pending {

ox::Layer* kivFollowPetIconsLayer(FollowPetIconsLayerRequest request) {
    report("hero", request == FollowPetIconsLayerRequest::Layer
                       ? "KivFollowPetIconsLayer::layer()"
                       : "KivFollowPetIconsLayer::setVisible(false)");
    return nullptr;
}

}  // namespace pending
