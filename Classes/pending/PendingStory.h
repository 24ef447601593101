#pragma once

#include "pending/PendingReport.h"

namespace ox {
class Layer;
}

// The in-level panel of the story's levels.
namespace pending {

enum class MiniLevelInfoLayerRequest {
    // Told every frame by the world layer, reported once a game:
    SetVisible,  // KivMiniLevelInfoLayer::getInstance()->setVisible(value)
    UpdateUi,    // updateUi()
};
// Null: the HUD has no in-level panel.
ox::Layer* kivMiniLevelInfoLayer(MiniLevelInfoLayerRequest request, bool value = false);

}  // namespace pending
