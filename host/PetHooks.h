#pragma once

#include <string>

// The pet screens for the runner's `call` step (rows of the table in DebugHooks.cpp), until the pet roster,
// the home hub and the big map's pet spots open them. Outside a game scene they make the tables and the
// player's state these screens read, as the game scene would; every hook gives the player the demo pets
// when none is owned.
namespace orvix::host::pets {

// The attribute panel of the first pet, which wears a red chip so one bonus shows; reports
// "pet attributes of <name>: hp <n>, hp bonus <n>".
std::string showAttributes();
// The rename box for the first pet, answered as the roster answers it; a new name reports
// "rename box closed, pet <water id> is <name>".
std::string showRename();
// The hanging popup of Elder Moss (2001), opened as his spot on the big map opens it; starting reports
// "hang pet selected at 2001".
std::string showHang();
// Elder Moss's spot collects the reward of a finished hanging (refused before it has finished).
std::string collectHangReward();
// The decomposition popup on the card pieces (tab 0, as the hub opens it) or on the pets (tab 1, as the
// roster's release button opens it, reporting "descompose closed"). The bag gets the demo card pieces
// once: five of Emberfox's and two of Mossback's, whose cards are made active so the pieces are spare, and
// four of Tidepup's, still needed for its card.
std::string showDescompose(int tab);
// Today's decompositions so far come to 160 stones, as if the player had decomposed earlier in the day.
std::string useDayAllowance();
// The level-up purchase for the hero, or for the first pet; a purchase reports "level-up bought, level <n>".
std::string showRoleUpgrade(bool pet);
// The reform popup of the first pet, with two reform tickets and 3000 coins in the bag (once); each reform
// reports "pet reformed, pet <water id> star <n> quality <q>", closing reports "reform closed".
std::string showReform();
// The roster page over the running scene, on the first pet; a cage bought reports "pets cage <n> bought".
std::string showRoster();
// The pet scene on the tab, pushed, as the HUD's pet button (tab 0) or the team screen's shop button (tab 1)
// push it.
std::string pushPetScene(int tab);
// The spirit evolution scene, pushed: the demo pets given when none is owned, a spirit seal, 30 spirit stones
// and 25000 coins in the bag.
std::string pushSpriteEvolve();
// The jewel guide over the running scene.
std::string showJewelGuide();
// Ten of Tidepup's card pieces into the bag, enough for its card in the handbook; reports
// "card pieces 70002 x<count>".
std::string giveCardPieces();

}  // namespace orvix::host::pets
