#pragma once

#include <string>

// The scenery mini-game and the companions' affection screen for the runner's `call` step (rows of the table
// in DebugHooks.cpp), opened as the big map's scenery spot and the home hub will open them. They need an
// entered game: the stages and the companions are the game scene's.
namespace orvix::host::scenery {

// The info popup of the first scenery stage over the running scene at z-order 10, as its spot on the big map
// opens it; reports "scenery info shown: level <id> found <found>/<total>".
std::string showSceneryInfo();
// Reports "scenery <level> bee (<column>,<row>) moves <left>/<max> cost <type> free <0|1> rush <left>/<max>
// found <counts> coins <coins> diamonds <diamonds>" for the first stage.
std::string reportScenery();
// Presses the first direction the grid's bee pad shows (right, right_up, ... left_down), as a tap would;
// reports "scenery bee steps <direction>". Fails without a shown direction.
std::string stepSceneryBee();
// The affection screen of companion 102 over the running scene, prepared and shown as the hub does; reports
// "companion <id> shown: <points> points, mission <index> asks <item> x<count>, <held> held" (mission 0 for
// none).
std::string showCompanion();
// The player gets what companion 102's request asks for; reports "companion <id> items given: <item> x<count>".
std::string giveCompanionItems();

}  // namespace orvix::host::scenery
