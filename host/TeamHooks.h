#pragma once

#include <string>

// The battle team, assister, jewel and duel screens for the runner's `call` step (rows of the table in
// DebugHooks.cpp), which no scene of the game opens yet. Outside a game scene they make the tables and the
// player's state these screens read, as the game scene would.
namespace orvix::host::team {

// The player gets the demo pets Emberfox, Tidepup and Mossback, unless three pets are owned already.
std::string giveTeamPets();
// Pushes the battle-team scene on the assister list (tab 0) or on the arrangement page (tab 1).
std::string showBattleTeam(int tab);
// Pushes a scene holding the assister jewel page for Brannoc (5001), with demo jewels in the bag.
std::string showAssisterJewels();
// The pet skills popup over the running scene for the first pet (the demo pets given first), with 3000
// coins in hand.
std::string showPetSkills();
// The demo town's captain (2002) challenges the player to a duel, as his "singleout" line will.
std::string startDuel();
// Every monster of the running battle falls; the battle ends once its current phase does.
std::string winBattle();

}  // namespace orvix::host::team
