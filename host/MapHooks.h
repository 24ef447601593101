#pragma once

#include <string>

// The tile maps for the runner's `call` step (rows of the table in DebugHooks.cpp).
namespace orvix::host::maps {

// Pushes a scene holding the home town map 1000 (node "town_map"), the view on its first spawn point, and
// reports "town map 1000 shown" with the map's counts. Outside a game scene it makes the tables the map
// reads, as the game scene would.
std::string showTownMap();

// What the battle scene writes into the world layer when a battle ends: state 5 with the result (1 won,
// 2 lost, 3 ended without result); reports "battle result <n> written". Refused without a battle under way.
std::string writeBattleResult(int result);

// Reports "world map <id> monsters <indices> state <battle state> story <step> coins <coins> hero (<column>,
// <row>)" for the current map.
std::string reportWorldState();

}  // namespace orvix::host::maps
