/*
 * Sends a request for the equipment screen to the pending report.
 */
#include "direct/DirectLaterLink.h"

#include <string>

#include "pending/PendingReport.h"

namespace DirectLaterLink {

void pushEquipmentScene() {
    pending::report("hero", "KivEquipmentLayer::scene(0, 0)");
}

}  // namespace DirectLaterLink
