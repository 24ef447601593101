#include "pending/PendingStory.h"

#include <string>

namespace pending {
namespace {
const char* const kArea = "story";
}

ox::Layer* kivMiniLevelInfoLayer(MiniLevelInfoLayerRequest request, bool value) {
    switch (request) {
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

}  // namespace pending
