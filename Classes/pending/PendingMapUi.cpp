#include "pending/PendingMapUi.h"

#include "pending/PendingReport.h"

namespace pending {
namespace {
const char* const kArea = "map_ui";
}

ox::Layer* kivGameUiLayer(GameUiLayerRequest request) {
    report(kArea, request == GameUiLayerRequest::Layer ? "KivGameUiLayer::layer()"
                                                       : "KivGameUiLayer::hideFunctionUi()");
    return nullptr;
}

ox::Layer* kivCurrentStoryLayer() {
    report(kArea, "KivCurrentStoryLayer::layer()");
    return nullptr;
}

ox::Layer* kivCollectionLayer() {
    report(kArea, "KivCollectionLayer::layer()");
    return nullptr;
}

ox::Layer* kivCollectionUnlockLayer() {
    report(kArea, "KivCollectionUnlockLayer::layer()");
    return nullptr;
}

ox::Layer* kivMapLoadingLayer(MapLoadingLayerRequest request) {
    switch (request) {
        case MapLoadingLayerRequest::Layer:
            report(kArea, "KivMapLoadingLayer::layer()");
            break;
        case MapLoadingLayerRequest::UpdateTipText:
            report(kArea, "KivMapLoadingLayer::updateTipText()");
            break;
        case MapLoadingLayerRequest::Show:
            report(kArea, "KivMapLoadingLayer::setVisible(true)");
            break;
        case MapLoadingLayerRequest::Hide:
            report(kArea, "KivMapLoadingLayer::setVisible(false)");
            break;
    }
    return nullptr;
}

ox::Layer* kivAnimationLoadingLayer(AnimationLoadingLayerRequest request) {
    switch (request) {
        case AnimationLoadingLayerRequest::Layer:
            report(kArea, "KivAnimationLoadingLayer::layer()");
            break;
        case AnimationLoadingLayerRequest::Hide:
            report(kArea, "KivAnimationLoadingLayer::setVisible(false)");
            break;
        case AnimationLoadingLayerRequest::ShowAnimation:
            report(kArea, "KivAnimationLoadingLayer::showAnimation()");
            break;
    }
    return nullptr;
}

}  // namespace pending
