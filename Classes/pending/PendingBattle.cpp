#include "pending/PendingBattle.h"

#include "pending/PendingReport.h"

namespace pending {
namespace {
const char* const kArea = "battle";
}

ox::Layer* kivBattleLoseHintLayer() {
    report(kArea, "KivBattleLoseHintLayer::layer()");
    return nullptr;
}

}  // namespace pending
