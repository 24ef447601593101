#include "pending/PendingStory.h"

#include <string>

namespace pending {
namespace {
const char* const kArea = "story";
}

int levelChallengeManager(LevelChallengeManagerRequest request, unsigned levelId) {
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
        case LevelChallengeManagerRequest::GetClearedLevelCount:
            report(kArea, "LevelChallengeManager::getClearedLevelCount()");
            break;
        case LevelChallengeManagerRequest::GetLevelTotalCount:
            report(kArea, "LevelChallengeManager::getLevelTotalCount()");
            break;
    }
    return 0;
}

int levelManager(LevelManagerRequest request, unsigned levelId, bool done) {
    const std::string common = "LevelManager::getCommonLevelStory()->";
    const std::string elite = "LevelManager::getEliteLevelStory()->";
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
        case LevelManagerRequest::GetTotalProcessPercent:
            report(kArea, common + "getTotalProcessPercent()");
            break;
        case LevelManagerRequest::SetCommonConditionState:
            report(kArea, common + "setConditionState(" + std::to_string(levelId) + ", 0, " +
                              (done ? "true" : "false") + ")");
            break;
        case LevelManagerRequest::CompleteAllCommonLevels:
            report(kArea, common + "completeAllLevels()");
            break;
        case LevelManagerRequest::SetLastEnableEliteLevelId:
            report(kArea, elite + "setLastEnableEliteLevelId(" + std::to_string(levelId) + ")");
            break;
        case LevelManagerRequest::CompleteAllEliteLevels:
            report(kArea, elite + "completeAllLevels()");
            break;
    }
    return 0;
}

void comicManager(Singleton request) {
    report(kArea, "ComicManager", request);
}

void playGuideManager(Singleton request) {
    report(kArea, "PlayGuideManager", request);
}

ox::Layer* kivBlackScreenLayer(BlackScreenLayerRequest request) {
    report(kArea, request == BlackScreenLayerRequest::Layer ? "KivBlackScreenLayer::layer()"
                                                            : "KivBlackScreenLayer::setVisible(false)");
    return nullptr;
}

ox::Layer* kivTalkLayer(TalkLayerRequest request) {
    if (request == TalkLayerRequest::Layer)
        report(kArea, "KivTalkLayer::layer()");
    else
        reportOncePerGame(kArea, "KivTalkLayer::isTalking()");
    return nullptr;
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

ox::Layer* kivChapterInfoLayer() {
    reportOncePerGame(kArea, "KivChapterInfoLayer::getInstance()");
    return nullptr;
}

void kivStarConditionInfoLayer(bool visible) {
    report(kArea, std::string("KivStarConditionInfoLayer::setConditionUiVisble(") + (visible ? "true" : "false") +
                      ")");
}

ox::Scene* kivLevelEntryScene(int tab) {
    report(kArea, "KivLevelEntryScene::scene(" + std::to_string(tab) + ")");
    return nullptr;
}

std::vector<unsigned> storyReviewComicStoryIds() {
    report(kArea, "StoryReviewComicDb::loadDbInfos()");
    return {};
}

}  // namespace pending
