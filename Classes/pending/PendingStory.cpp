#include "pending/PendingStory.h"

#include <string>

namespace pending {
namespace {
const char* const kArea = "story";
}

ox::Layer* kivMiniLevelInfoLayer(MiniLevelInfoLayerRequest request, bool value) {
    switch (request) {
        case MiniLevelInfoLayerRequest::Layer:
            report(kArea, "KivMiniLevelInfoLayer::layer()");
            break;
        case MiniLevelInfoLayerRequest::SetVisible:
            reportOncePerGame(
                kArea, std::string("KivMiniLevelInfoLayer::setVisible(") + (value ? "true" : "false") + ")");
            break;
        case MiniLevelInfoLayerRequest::UpdateUi:
            reportOncePerGame(kArea, "KivMiniLevelInfoLayer::updateUi()");
            break;
    }
    return nullptr;
}

ox::Layer* kivClearLevelLayer(unsigned levelId) {
    report(kArea, "KivClearLevelLayer::layer(" + std::to_string(levelId) + ")");
    return nullptr;
}

void kivStarConditionInfoLayer(bool visible) {
    report(kArea, std::string("KivStarConditionInfoLayer::setConditionUiVisble(") + (visible ? "true" : "false") +
                      ")");
}

}  // namespace pending
