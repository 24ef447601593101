#include "pending/PendingBigMap.h"

#include <string>

namespace pending {
namespace {
const char* const kArea = "bigmap";
}

bool bigMapManager(BigMapManagerRequest request, unsigned id) {
    switch (request) {
        case BigMapManagerRequest::Create:
            report(kArea, "BigMapManager", Singleton::Create);
            return false;
        case BigMapManagerRequest::Delete:
            report(kArea, "BigMapManager", Singleton::Delete);
            return false;
        case BigMapManagerRequest::IsMapLock:
            report(kArea, "BigMapManager::isMapLock(" + std::to_string(id) + ")");
            return true;
        case BigMapManagerRequest::IsMapLockByTownId:
            report(kArea, "BigMapManager::isMapLockByTownId(" + std::to_string(id) + ")");
            return true;
        case BigMapManagerRequest::SetSelectNpc:
            report(kArea, "BigMapManager::setSelectNpc(" + std::to_string(id) + ")");
            return false;
        case BigMapManagerRequest::GetSelectNpc:
            report(kArea, "BigMapManager::getSelectNpc()");
            return false;
        case BigMapManagerRequest::RemoveSelectNpc:
            report(kArea, "BigMapManager::removeSelectNpc()");
            return false;
        case BigMapManagerRequest::SetShowSearchInfoLayer:
            report(kArea, "BigMapManager::setShowSearchInfoLayer(false)");
            return false;
        case BigMapManagerRequest::GetShowSearchInfoLayer:
            reportOncePerGame(kArea, "BigMapManager::getShowSearchInfoLayer()");
            return false;
    }
    return false;
}

void townManager(Singleton request) {
    report(kArea, "TownManager", request);
}

ox::Layer* kivMainGameLayer(MainGameLayerRequest request) {
    report(kArea, request == MainGameLayerRequest::Layer ? "KivMainGameLayer::layer()"
                                                         : "KivMainGameLayer::getInstance()");
    return nullptr;
}

ox::Layer* kivBigMapChapterInfoLayer(BigMapChapterInfoLayerRequest request, unsigned levelId) {
    if (request == BigMapChapterInfoLayerRequest::Layer)
        report(kArea, "KivBigMapChapterInfoLayer::layer(" + std::to_string(levelId) + ")");
    else
        reportOncePerGame(kArea, "KivBigMapChapterInfoLayer::getInstance()");
    return nullptr;
}

}  // namespace pending
