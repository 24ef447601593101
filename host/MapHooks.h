#pragma once

#include <string>

// The tile maps for the runner's `call` step (rows of the table in DebugHooks.cpp).
namespace orvix::host::maps {

// Pushes a scene holding the home town map 1000 (node "town_map"), the view on its first spawn point, and
// reports "town map 1000 shown" with the map's counts. Outside a game scene it makes the tables the map
// reads, as the game scene would.
std::string showTownMap();

// Reports "world map <id> monsters <indices> state <battle state> story <step> coins <coins> hero (<column>,
// <row>)" for the current map.
std::string reportWorldState();

// Reports "map objects collectables <ids> coins <count> bar shown|hidden menu open|closed": the current map's
// collectables and coins, the collecting bar and the HUD's function menu.
std::string reportMapObjects();

}  // namespace orvix::host::maps
