#pragma once

#include <cstdint>

#include "base/Types.h"

namespace ox {
class Node;
}
class MapLayer;
class Npc;
class Role;

// What the cutscene commands reach of the world: the current map, tile positions on it, the roles they name
// and the shared shake. Everything gives null (or does nothing) while there is no map.
namespace cutscenes {

MapLayer* currentMap();
// The map position of a tile's centre on the current map; (0, 0) without a map.
ox::Vec2 mapPosition(const ox::Vec2& tile);
// The character with that role id that the current story step shows, or null.
Npc* findNpc(unsigned roleId);
// Role id 0 is the hero; any other a shown character; null when it is not on the map.
Role* findRole(unsigned roleId);
// Places the role at once, drawn over the rows above it: z-order = tile row.
void placeDirectly(Role* role, const ox::Vec2& tile);
// Eight moves of 0.03 s by 10 points left and back, right and back, up and back, down and back: 0.24 s, the
// node ends where it started.
void runShake(ox::Node* node);
// The uptime clock in milliseconds: every cutscene wait reads it, so a device clock set back or forward
// neither stalls nor cuts a script, and the time scale does not stretch the wait.
int64_t nowMillis();

}  // namespace cutscenes
