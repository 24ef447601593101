#pragma once

#include "pending/PendingReport.h"

namespace ox {
class Layer;
}

// The big maps, their towns and the home hub room.
namespace pending {

enum class BigMapManagerRequest {
    Create,             // BigMapManager::createInstance()
    Delete,             // deleteInstance()
    IsMapLock,          // isMapLock(levelId)
    IsMapLockByTownId,  // isMapLockByTownId(levelId)
};
// The lock questions answer true: every big map and town is locked. Everything else answers false.
bool bigMapManager(BigMapManagerRequest request, unsigned levelId = 0);

// TownManager::createInstance() / deleteInstance()
void townManager(Singleton request);

// KivMainGameLayer::layer(): null, no hub room is added.
ox::Layer* kivMainGameLayer();

}  // namespace pending
