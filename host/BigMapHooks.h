#pragma once

#include <string>

// The big maps and the home hub for the runner's `call` step (rows of the table in DebugHooks.cpp). Each needs
// an entered game.
namespace orvix::host::bigmap {

// GameScene::backToCar(): the loading curtain, and 0.3 s later the hub.
std::string showHub();
// Reports "hub front <x> background <x> velocity <v> entries <o|l|->..." ('o' open, 'l' locked, '-' disabled
// and open, '=' disabled and locked) for the live hub.
std::string reportHub();
// The HUD's map button: the world map on a big map, the town map in a town.
std::string openMapScreen();
// The world selection, as the cutscene command "WorldSearch" adds it.
std::string showWorldSearch();
// Changes to the first map of the first big map's town.
std::string gotoFirstTown();
// Changes to the first map of the first big map.
std::string gotoFirstBigMap();
// The pet the player has first (a Mossback given when there is none) has hung its whole time at the first
// hang-pet spot of the current map; the spot's manager finishes it at its next check. Reports "hang pet
// <spot> hung <minutes> minutes".
std::string finishHangPet();
// The hero reaches the current map's hang-pet spot, as after a tap (its onShow).
std::string reachHangPetSpot();
// Reports "hang pet <spot> state <state> playing <0|1> popup <0|1> toast \"<the game's toast>\"" for the
// current map's hang-pet spot.
std::string reportHangPetSpot();
// Reports "big map <id> <percent> town <id> <percent>" for the first big map.
std::string reportProgress();
// The debug tool: the map object lists of every big map and town written from the maps.
std::string writeMapObjectLists();

}  // namespace orvix::host::bigmap
