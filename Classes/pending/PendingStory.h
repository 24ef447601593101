#pragma once

#include "pending/PendingReport.h"

#include <vector>

namespace ox {
class Layer;
class Scene;
}  // namespace ox

// The level models, comics, the play guide, the black screen and dialogue box of the cutscenes, and the
// level and chapter overlays.
namespace pending {

enum class LevelChallengeManagerRequest {
    Create,         // LevelChallengeManager::createInstance()
    Delete,         // deleteInstance()
    IsLevelUnlock,          // isLevelUnlock(levelId)
    GetClearedLevelCount,   // getClearedLevelCount(), for the completion rates
    GetLevelTotalCount,     // getLevelTotalCount()
};
// 0: every challenge level is locked, none cleared, none at all.
int levelChallengeManager(LevelChallengeManagerRequest request, unsigned levelId = 0);

enum class LevelManagerRequest {
    Create,               // LevelManager::createInstance()
    Delete,               // deleteInstance()
    IsCommonLevelUnlock,  // getCommonLevelStory()->isLevelUnlock(levelId)
    IsEliteLevelUnlock,   // getEliteLevelStory()->isLevelUnlock(levelId)
    GetTotalProcessPercent,      // getCommonLevelStory()->getTotalProcessPercent(), for the completion rates
    SetCommonConditionState,     // getCommonLevelStory()->setConditionState(levelId, 0, done), debug panel
    CompleteAllCommonLevels,     // getCommonLevelStory()->completeAllLevels(), debug panel
    SetLastEnableEliteLevelId,   // getEliteLevelStory()->setLastEnableEliteLevelId(levelId), debug panel
    CompleteAllEliteLevels,      // getEliteLevelStory()->completeAllLevels(), debug panel
};
// 0: every story level is locked, none is done.
int levelManager(LevelManagerRequest request, unsigned levelId = 0, bool done = false);

// ComicManager::createInstance() / deleteInstance()
void comicManager(Singleton request);
// PlayGuideManager::createInstance() / deleteInstance()
void playGuideManager(Singleton request);

enum class BlackScreenLayerRequest {
    Layer,  // KivBlackScreenLayer::layer()
    Hide,   // setVisible(false)
};
// Null: no black screen is added.
ox::Layer* kivBlackScreenLayer(BlackScreenLayerRequest request);

enum class TalkLayerRequest {
    Layer,      // KivTalkLayer::layer(): no dialogue box is added
    IsTalking,  // KivTalkLayer::getInstance()->isTalking(), asked every frame, reported once a game: no
};
// Null: no dialogue box, none is talking.
ox::Layer* kivTalkLayer(TalkLayerRequest request = TalkLayerRequest::Layer);

enum class MiniLevelInfoLayerRequest {
    Layer,  // KivMiniLevelInfoLayer::layer(), made by the HUD on its first entry
    // Told every frame by the world layer, reported once a game:
    SetVisible,  // KivMiniLevelInfoLayer::getInstance()->setVisible(value)
    UpdateUi,    // updateUi()
};
// Null: the HUD has no in-level panel.
ox::Layer* kivMiniLevelInfoLayer(MiniLevelInfoLayerRequest request, bool value = false);

// KivChapterInfoLayer::getInstance(), asked every frame (reported once a game): null, no chapter title is up.
ox::Layer* kivChapterInfoLayer();

// KivStarConditionInfoLayer::getInstance()->setConditionUiVisble(visible): the star conditions follow the HUD's
// small map; there is no panel.
void kivStarConditionInfoLayer(bool visible);

// KivLevelEntryScene::scene(tab): null, no level selection is pushed.
ox::Scene* kivLevelEntryScene(int tab);

// StoryReviewComicDb::loadDbInfos(list): the story step that unlocks each comic of the story review, in table
// order; none.
std::vector<unsigned> storyReviewComicStoryIds();

}  // namespace pending
