#pragma once

#include "pending/PendingReport.h"

namespace ox {
class Layer;
}

// The level models, comics, the play guide, the black screen and dialogue box of the cutscenes, and the
// level and chapter overlays.
namespace pending {

enum class LevelChallengeManagerRequest {
    Create,         // LevelChallengeManager::createInstance()
    Delete,         // deleteInstance()
    IsLevelUnlock,  // isLevelUnlock(levelId)
};
// False: every challenge level is locked.
bool levelChallengeManager(LevelChallengeManagerRequest request, unsigned levelId = 0);

enum class LevelManagerRequest {
    Create,               // LevelManager::createInstance()
    Delete,               // deleteInstance()
    IsCommonLevelUnlock,  // getCommonLevelStory()->isLevelUnlock(levelId)
    IsEliteLevelUnlock,   // getEliteLevelStory()->isLevelUnlock(levelId)
};
// False: every story level is locked.
bool levelManager(LevelManagerRequest request, unsigned levelId = 0);

// ComicManager::createInstance() / deleteInstance()
void comicManager(Singleton request);
// PlayGuideManager::createInstance() / deleteInstance()
void playGuideManager(Singleton request);

// KivTalkLayer::layer(): null, no dialogue box is added.
ox::Layer* kivTalkLayer();

enum class MiniLevelInfoLayerRequest {
    // Told every frame by the world layer, reported once a game:
    SetVisible,  // KivMiniLevelInfoLayer::getInstance()->setVisible(value)
    UpdateUi,    // updateUi()
};
// Null: the HUD has no in-level panel.
ox::Layer* kivMiniLevelInfoLayer(MiniLevelInfoLayerRequest request, bool value = false);

}  // namespace pending
