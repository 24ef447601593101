/*
 * Logs the instance id and the character it was meant for, leaving the character untouched.
 */
#include "pending/PendingCutscenes.h"

#include <string>

#include "pending/PendingReport.h"

namespace pending {

void npcSetInstanceId(unsigned roleId, int instanceId) {
    report("world", "Npc::setInstanceId(" + std::to_string(instanceId) + ") of character " +
                        std::to_string(roleId));
}

}  // namespace pending
