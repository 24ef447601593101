#include "pending/PendingHero.h"

#include <string>

#include "pending/PendingReport.h"

namespace pending {
namespace {
const char* const kArea = "hero";

const char* flag(bool value) {
    return value ? "true" : "false";
}
}  // namespace

ox::Layer* kivFollowPetIconsLayer(FollowPetIconsLayerRequest request) {
    switch (request) {
        case FollowPetIconsLayerRequest::Layer:
            report(kArea, "KivFollowPetIconsLayer::layer()");
            break;
        case FollowPetIconsLayerRequest::Hide:
            report(kArea, "KivFollowPetIconsLayer::setVisible(false)");
            break;
        case FollowPetIconsLayerRequest::SetLayerVisible:
            report(kArea, "KivFollowPetIconsLayer::setLayerVisible(true)");
            break;
    }
    return nullptr;
}

ox::Layer* kivFollowPetLayer(FollowPetLayerRequest request, bool value) {
    switch (request) {
        case FollowPetLayerRequest::Layer:
            report(kArea, "KivFollowPetLayer::layer()");
            break;
        case FollowPetLayerRequest::UpdateFollowPet:
            reportOncePerGame(kArea, std::string("KivFollowPetLayer::updateFollowPet(") + flag(value) + ")");
            break;
        case FollowPetLayerRequest::ResetBtnSelectEnabled:
            reportOncePerGame(kArea,
                              std::string("KivFollowPetLayer::resetBtnSelectEnabled(") + flag(value) + ")");
            break;
        case FollowPetLayerRequest::SetScale:
            reportOncePerGame(kArea, "KivFollowPetLayer::setScale()");
            break;
    }
    return nullptr;
}

}  // namespace pending
