/*
 * Turns requests to six map screens into event log lines and gives null back for every one of
 * them. Each function builds the call text from its enum value, and in some cases its arguments,
 * then takes one of two routes: report() logs every time, while reportOncePerGame() logs a given
 * text once until resetOncePerGame() clears the record. No visibility or progress is kept here, so
 * a show followed by a hide leaves nothing for a later question to read.
 */
#include "pending/PendingMapUi.h"

#include <string>

#include "pending/PendingReport.h"

namespace pending {
namespace {
const char* const kArea = "map_ui";

// Both results are string literals, so the pointer stays valid after the call.
const char* flag(bool value) {
    return value ? "true" : "false";
}
}  // namespace

// Only the three requests that print value use it; the others ignore it.
ox::Layer* kivGameUiLayer(GameUiLayerRequest request, bool value) {
    const std::string name = "KivGameUiLayer::";
    // There is no default case, so an enumerator added without its own case would reach the null
    // return with nothing logged.
    switch (request) {
        case GameUiLayerRequest::Layer:
            report(kArea, name + "layer()");
            break;
        case GameUiLayerRequest::HideFunctionUi:
            report(kArea, name + "hideFunctionUi()");
            break;
        case GameUiLayerRequest::SetSmallMapLayerVisible:
            report(kArea, name + "setSmallMapLayerVisible(" + flag(value) + ")");
            break;
        case GameUiLayerRequest::ResetSmallMap:
            report(kArea, name + "resetSmallMap()");
            break;
        case GameUiLayerRequest::UpdateByStory:
            report(kArea, name + "updateByStory()");
            break;
        case GameUiLayerRequest::UpdateMapPosition:
            reportOncePerGame(kArea, name + "updateMapPosition()");
            break;
        case GameUiLayerRequest::IsUiOpened:
            reportOncePerGame(kArea, name + "isUiOpened()");
            break;
        case GameUiLayerRequest::IsShowHint:
            reportOncePerGame(kArea, name + "isShowHint()");
            break;
        case GameUiLayerRequest::GetHintPosition:
            reportOncePerGame(kArea, name + "getHintPosition()");
            break;
        // The flag is part of the remembered text, so true, true, false gives two lines, not
        // three.
        case GameUiLayerRequest::SetVisible:
            reportOncePerGame(kArea, name + "setVisible(" + flag(value) + ")");
            break;
        // The words "small map" keep this text apart from the HUD's own setVisible; with equal
        // texts, whichever came first would silence the other.
        case GameUiLayerRequest::SetSmallMapVisible:
            reportOncePerGame(kArea, name + "small map setVisible(" + flag(value) + ")");
            break;
    }
    return nullptr;
}

ox::Layer* kivCurrentStoryLayer(CurrentStoryLayerRequest request, int first, int second) {
    const std::string name = "KivCurrentStoryLayer::";
    switch (request) {
        case CurrentStoryLayerRequest::Layer:
            report(kArea, name + "layer()");
            break;
        case CurrentStoryLayerRequest::UpdateStoryHintText:
            report(kArea, name + "updateStoryHintText()");
            break;
        case CurrentStoryLayerRequest::ShowStoryUpdateLayer:
            // Both numbers are logged as given, so 2 and 50 end in "showStoryUpdateLayer(2, 50)",
            // and the same pair is logged again on a repeat.
            report(kArea, name + "showStoryUpdateLayer(" + std::to_string(first) + ", " +
                              std::to_string(second) + ")");
            break;
        // Here first carries a visibility: 0 logs false and any other number logs true, so at most
        // two lines appear between resets.
        case CurrentStoryLayerRequest::SetVisible:
            reportOncePerGame(kArea, name + "setVisible(" + flag(first != 0) + ")");
            break;
    }
    return nullptr;
}

ox::Layer* kivCollectionLayer(CollectionLayerRequest request) {
    const std::string name = "KivCollectionLayer::";
    switch (request) {
        case CollectionLayerRequest::Layer:
            report(kArea, name + "layer()");
            break;
        case CollectionLayerRequest::StartCollect:
            report(kArea, name + "startCollect()");
            break;
        case CollectionLayerRequest::StopCollect:
            report(kArea, name + "stopCollect()");
            break;
        case CollectionLayerRequest::GetCollectingItem:
            report(kArea, name + "getCollectingItem()");
            break;
        case CollectionLayerRequest::IsVisible:
            reportOncePerGame(kArea, name + "isVisible()");
            break;
    }
    // The same null means no layer, no item being collected and not visible, depending on the
    // request.
    return nullptr;
}

ox::Layer* kivCollectionUnlockLayer(CollectionUnlockLayerRequest request, unsigned itemId, int count) {
    const std::string name = "KivCollectionUnlockLayer::";
    switch (request) {
        case CollectionUnlockLayerRequest::Layer:
            report(kArea, name + "layer()");
            break;
        case CollectionUnlockLayerRequest::SetUnlockItem:
            // Item and count are both in the remembered text: item 7 with count 2 asked every
            // frame gives one line, and a change to count 3 gives one more.
            reportOncePerGame(
                kArea, name + "setUnlockItem(" + std::to_string(itemId) + ", " + std::to_string(count) + ")");
            break;
        case CollectionUnlockLayerRequest::IsVisible:
            reportOncePerGame(kArea, name + "isVisible()");
            break;
    }
    return nullptr;
}

// Every request is logged each time, so the log keeps the full order of shows and hides.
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

// Hiding the layer and hiding its animation have separate texts, so the log tells which was asked.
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
        case AnimationLoadingLayerRequest::HideAnimation:
            report(kArea, "KivAnimationLoadingLayer::hideAnimation()");
            break;
    }
    return nullptr;
}

}  // namespace pending
