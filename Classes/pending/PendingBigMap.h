#pragma once

#include "pending/PendingReport.h"

namespace ox {
class Layer;
}

// The big maps, their towns and the home hub room.
namespace pending {

enum class BigMapManagerRequest {
    Create,                  // BigMapManager::createInstance()
    Delete,                  // deleteInstance()
    IsMapLock,               // isMapLock(id), a level id
    IsMapLockByTownId,       // isMapLockByTownId(id), a level id
    SetSelectNpc,            // setSelectNpc(npc), the character's id
    GetSelectNpc,            // getSelectNpc(): none chosen
    RemoveSelectNpc,         // removeSelectNpc()
    SetShowSearchInfoLayer,  // setShowSearchInfoLayer(false), when the pet-hanging popup closes
    GetShowSearchInfoLayer,  // getShowSearchInfoLayer(), asked every frame, reported once a game
};
// The lock questions answer true: every big map and town is locked. Everything else answers false.
bool bigMapManager(BigMapManagerRequest request, unsigned id = 0);

// TownManager::createInstance() / deleteInstance()
void townManager(Singleton request);

enum class MainGameLayerRequest {
    Layer,        // KivMainGameLayer::layer()
    GetInstance,  // KivMainGameLayer::getInstance()
};
// Null: no hub room is added, none is open.
ox::Layer* kivMainGameLayer(MainGameLayerRequest request);

enum class BigMapChapterInfoLayerRequest {
    Layer,        // KivBigMapChapterInfoLayer::layer(levelId), on entering a big map
    GetInstance,  // getInstance(), asked every frame, reported once a game
};
// Null: no chapter title is added, none is up.
ox::Layer* kivBigMapChapterInfoLayer(BigMapChapterInfoLayerRequest request, unsigned levelId = 0);

}  // namespace pending
