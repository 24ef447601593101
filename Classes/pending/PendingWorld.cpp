/*
 * Turns each world-layer request into a report and returns null whichever it was; mapId and
 * spawnIndex are read for ChangeMap alone.
 */
#include "pending/PendingWorld.h"

#include <string>

#include "pending/PendingReport.h"

namespace pending {

ox::Layer* worldLayer(WorldLayerRequest request, unsigned mapId, unsigned spawnIndex) {
    switch (request) {
        case WorldLayerRequest::Create:
            report("world", "WorldLayer::create()");
            break;
        case WorldLayerRequest::GetCurrentMap:
            report("world", "WorldLayer::getCurrentMap()");
            break;
        case WorldLayerRequest::ChangeMap:
            report("world", "WorldLayer::changeMap(" + std::to_string(mapId) + ", " +
                                std::to_string(spawnIndex) + ")");
            break;
        case WorldLayerRequest::UpdateHeroPosition:
            // Belongs to the global tick, so it is reported once per game where the other requests
            // use report().
            reportOncePerGame("world", "WorldLayer::updateHeroPosition()");
            break;
    }
    return nullptr;
}

}  // namespace pending
