#pragma once

#include "pending/PendingReport.h"

namespace ox {
class Layer;
class Scene;
}  // namespace ox

// The in-level panel of the story's levels.
namespace pending {

enum class MiniLevelInfoLayerRequest {
    Layer,  // KivMiniLevelInfoLayer::layer(), made by the HUD on its first entry
    // Told every frame by the world layer, reported once a game:
    SetVisible,  // KivMiniLevelInfoLayer::getInstance()->setVisible(value)
    UpdateUi,    // updateUi()
};
// Null: the HUD has no in-level panel.
ox::Layer* kivMiniLevelInfoLayer(MiniLevelInfoLayerRequest request, bool value = false);

// KivClearLevelLayer::layer(levelId), the sweep of a three-star level: null, nothing is added.
ox::Layer* kivClearLevelLayer(unsigned levelId);

// KivStarConditionInfoLayer::getInstance()->setConditionUiVisble(visible): the star conditions follow the HUD's
// small map; there is no panel.
void kivStarConditionInfoLayer(bool visible);

}  // namespace pending
