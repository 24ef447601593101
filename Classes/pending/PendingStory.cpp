#include "pending/PendingStory.h"

#include <string>

namespace pending {
namespace {
const char* const kArea = "story";
}

void comicManager(Singleton request) {
    report(kArea, "ComicManager", request);
}

void playGuideManager(Singleton request) {
    report(kArea, "PlayGuideManager", request);
}

ox::Layer* kivTalkLayer() {
    report(kArea, "KivTalkLayer::layer()");
    return nullptr;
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

ox::Scene* kivStoryReviewScene(int tab) {
    report(kArea, "KivStoryReviewScene::scene(" + std::to_string(tab) + ")");
    return nullptr;
}

ox::Layer* kivClearLevelLayer(unsigned levelId) {
    report(kArea, "KivClearLevelLayer::layer(" + std::to_string(levelId) + ")");
    return nullptr;
}

}  // namespace pending
