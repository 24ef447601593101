#pragma once

#include <string>

// The hero's screens for the runner's `call` step (rows of the table in DebugHooks.cpp). Outside a game scene
// they make the tables and the player's state these screens read, as the game scene would.
namespace orvix::host::hero {

// Opens the hero's skill tab and skill button, as the story does, and gives 3000 coins once; reports
// "hero skills unlocked, <n> coins".
std::string unlockSkills();
// The hero skills scene on the tab, pushed.
std::string pushSkillScene(int tab);

}  // namespace orvix::host::hero
