#include "bigmap/HubLaterLink.h"

#include <string>

#include "pending/PendingReport.h"

namespace HubLaterLink {

void pushDirectMainScene(int tab) {
    pending::report("rewards", "KivDirectMainScene::scene(" + std::to_string(tab) + ")");
}

}  // namespace HubLaterLink
