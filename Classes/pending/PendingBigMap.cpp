#include "pending/PendingBigMap.h"

#include <string>

namespace pending {
namespace {
const char* const kArea = "bigmap";
}

bool bigMapManager(BigMapManagerRequest request, unsigned levelId) {
    switch (request) {
        case BigMapManagerRequest::Create:
            report(kArea, "BigMapManager", Singleton::Create);
            return false;
        case BigMapManagerRequest::Delete:
            report(kArea, "BigMapManager", Singleton::Delete);
            return false;
        case BigMapManagerRequest::IsMapLock:
            report(kArea, "BigMapManager::isMapLock(" + std::to_string(levelId) + ")");
            return true;
        case BigMapManagerRequest::IsMapLockByTownId:
            report(kArea, "BigMapManager::isMapLockByTownId(" + std::to_string(levelId) + ")");
            return true;
    }
    return false;
}

void townManager(Singleton request) {
    report(kArea, "TownManager", request);
}

ox::Layer* kivMainGameLayer() {
    report(kArea, "KivMainGameLayer::layer()");
    return nullptr;
}

}  // namespace pending
