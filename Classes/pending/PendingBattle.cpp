#include "pending/PendingBattle.h"

#include <string>

#include "pending/PendingReport.h"

namespace pending {
namespace {
const char* const kArea = "battle";
}

ox::Scene* kivBattleScene(unsigned mapId, unsigned index, int battleType, bool flag) {
    report(kArea, "KivBattleScene::scene(" + std::to_string(mapId) + ", " + std::to_string(index) + ", " +
                      std::to_string(battleType) + ", " + (flag ? "true" : "false") + ")");
    return nullptr;
}

ox::Layer* kivBattleLoseHintLayer() {
    report(kArea, "KivBattleLoseHintLayer::layer()");
    return nullptr;
}

}  // namespace pending
