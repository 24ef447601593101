#pragma once

#include <string>

// The battle for the runner's `call` step (rows of the table in DebugHooks.cpp): a monster of the demo town
// is met and its battle pushed, by the world layer itself while the home town's map is the current map, else
// as the world layer would push it. Outside a game scene they make the tables and the player's state a battle
// reads (as the game scene would), so a battle can be fought from any screen.
namespace orvix::host::battle {

// What the game scene would have made for a battle, each only when missing: the texts, the role, monster and
// encounter tables, the feature locks, the player's account, inventory, hero, pets, assisters, battle team
// and duels. True when the battle team is one made here.
bool ensureBattleState();

// The demo encounter (home town map 1000, index 11): three monsters against the battle team.
std::string startBattle();
// The boss team (map 1000, index 12): boss background and music, always in manual mode.
std::string startBossBattle();
// Six monsters (map 1000, index 13); a battle team the hook made itself, or one of the hero alone, gets three
// pets and two assisters.
std::string startBattleOfSix();

// Every fighter of the player's side in the running battle falls.
std::string loseBattle();
// The catch kit: two plain baits and one starlit bait, the cards of the demo pets active, and the hero's
// Capture among its auxiliary skills.
std::string giveCatchKit();

}  // namespace orvix::host::battle
