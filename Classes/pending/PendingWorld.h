#pragma once

namespace ox {
class Layer;
}

// The world layer: the root of the map with its per-frame loop (map changes, camera, encounters and battle
// hand-over, story, collection and triggers).
namespace pending {

enum class WorldLayerRequest {
    Create,              // WorldLayer::create()
    GetCurrentMap,       // WorldLayer::getInstance()->getCurrentMap()
    ChangeMap,           // changeMap(mapId, spawnIndex)
    UpdateHeroPosition,  // updateHeroPosition(), the camera step of the global tick
};

// Null: no world layer is made and there is no current map.
ox::Layer* worldLayer(WorldLayerRequest request, unsigned mapId = 0, unsigned spawnIndex = 0);

}  // namespace pending
