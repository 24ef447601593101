#pragma once

#include <string>

// The equipment screens for the runner's `call` step (rows of the table in DebugHooks.cpp), until the hero
// profile opens them. Outside a game scene they make the tables, the player's state and the equipment rules
// these screens read, as the game scene would.
namespace orvix::host::equip {

// The equipment scene on slot 0 and the tab, pushed; the bag gets three strengthening tickets, four iron
// shards and 2000 coins once, so strengthening and upgrading can be tried.
std::string pushEquipmentScene(int tab);
// Opens the upgrade tab, as the story's "UnlockEquipUpgrade" does, and raises the hero to level 3 (the first
// upgrade's need).
std::string unlockUpgrade();
// Reports "equipment <slot>:<id>/<rank> ..." for the six slots.
std::string reportEquipment();
// The item source guide for the item, over the running scene.
std::string showItemGuide(unsigned itemId);

}  // namespace orvix::host::equip
