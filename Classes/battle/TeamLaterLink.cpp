#include "battle/TeamLaterLink.h"

#include <string>

#include "pending/PendingReport.h"

namespace TeamLaterLink {

void pushPackageScene(int tab) {
    pending::report("hero", "KivPackageScene::scene(" + std::to_string(tab) + ")");
}

}  // namespace TeamLaterLink
