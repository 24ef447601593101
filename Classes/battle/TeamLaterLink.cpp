/*
 * Turns a request for the jewel screen into a report under "hero", with the three arguments
 * written into the call text.
 */
#include "battle/TeamLaterLink.h"

#include <string>

#include "pending/PendingReport.h"

namespace TeamLaterLink {

void pushJewelScene(int tab, unsigned assisterId, int spiritIndex) {
    pending::report("hero", "KivSpiritAndAssistEquipJewelScene::scene(null, " + std::to_string(tab) + ", " +
                                std::to_string(assisterId) + ", " + std::to_string(spiritIndex) + ")");
}

}  // namespace TeamLaterLink
