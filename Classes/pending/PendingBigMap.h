#pragma once

#include "pending/PendingReport.h"

namespace ox {
class Layer;
}

// The big maps, their towns and the home hub room.
namespace pending {

enum class BigMapChapterInfoLayerRequest {
    Layer,        // KivBigMapChapterInfoLayer::layer(levelId), on entering a big map
    GetInstance,  // getInstance(), asked every frame, reported once a game
};
// Null: no chapter title is added, none is up.
ox::Layer* kivBigMapChapterInfoLayer(BigMapChapterInfoLayerRequest request, unsigned levelId = 0);

}  // namespace pending
