#pragma once

// What the cutscene commands ask of the map actors that is not part of them yet.
namespace pending {

// Npc::setInstanceId(instanceId) on the character just created: the character keeps no instance id, nothing
// is set.
void npcSetInstanceId(unsigned roleId, int instanceId);

}  // namespace pending
