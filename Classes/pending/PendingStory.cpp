#include "pending/PendingStory.h"

#include <string>

namespace pending {
namespace {
const char* const kArea = "story";
}

bool levelChallengeManager(LevelChallengeManagerRequest request, unsigned levelId) {
    switch (request) {
        case LevelChallengeManagerRequest::Create:
            report(kArea, "LevelChallengeManager", Singleton::Create);
            break;
        case LevelChallengeManagerRequest::Delete:
            report(kArea, "LevelChallengeManager", Singleton::Delete);
            break;
        case LevelChallengeManagerRequest::IsLevelUnlock:
            report(kArea, "LevelChallengeManager::isLevelUnlock(" + std::to_string(levelId) + ")");
            break;
    }
    return false;
}

bool levelManager(LevelManagerRequest request, unsigned levelId) {
    switch (request) {
        case LevelManagerRequest::Create:
            report(kArea, "LevelManager", Singleton::Create);
            break;
        case LevelManagerRequest::Delete:
            report(kArea, "LevelManager", Singleton::Delete);
            break;
        case LevelManagerRequest::IsCommonLevelUnlock:
            report(kArea,
                   "LevelManager::getCommonLevelStory()->isLevelUnlock(" + std::to_string(levelId) + ")");
            break;
        case LevelManagerRequest::IsEliteLevelUnlock:
            report(kArea,
                   "LevelManager::getEliteLevelStory()->isLevelUnlock(" + std::to_string(levelId) + ")");
            break;
    }
    return false;
}

ox::Layer* kivBlackScreenLayer(BlackScreenLayerRequest request) {
    report(kArea, request == BlackScreenLayerRequest::Layer ? "KivBlackScreenLayer::layer()"
                                                            : "KivBlackScreenLayer::setVisible(false)");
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

ox::Layer* kivChapterInfoLayer() {
    reportOncePerGame(kArea, "KivChapterInfoLayer::getInstance()");
    return nullptr;
}

}  // namespace pending
