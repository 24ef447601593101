#pragma once

#include "pending/PendingReport.h"

namespace ox {
class Layer;
}

// The level models, the black screen of the cutscenes, and the level and chapter overlays.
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


enum class BlackScreenLayerRequest {
    Layer,  // KivBlackScreenLayer::layer()
    Hide,   // setVisible(false)
};
// Null: no black screen is added.
ox::Layer* kivBlackScreenLayer(BlackScreenLayerRequest request);

enum class MiniLevelInfoLayerRequest {
    // Told every frame by the world layer, reported once a game:
    SetVisible,  // KivMiniLevelInfoLayer::getInstance()->setVisible(value)
    UpdateUi,    // updateUi()
};
// Null: the HUD has no in-level panel.
ox::Layer* kivMiniLevelInfoLayer(MiniLevelInfoLayerRequest request, bool value = false);

// KivChapterInfoLayer::getInstance(), asked every frame (reported once a game): null, no chapter title is up.
ox::Layer* kivChapterInfoLayer();

}  // namespace pending
