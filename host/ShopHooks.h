#pragma once

#include <string>

// The shop's screens for the runner's `call` step (rows of the table in DebugHooks.cpp), until the HUD opens
// them. Outside a game scene they make the inventory and the player account the screens read, as the toolkit
// hooks do; inside one the screens work on the game's own state, so a script can buy through the desktop
// host's store and see the grant.
namespace orvix::host::shop {

// The shop on tab 0 to 4, added to the running scene as the HUD adds it.
std::string showShopTab(int tab);
// The diamond quick-buy popup for 60 diamonds (it offers the second pack).
std::string showQuickBuy();
// The coin purchase popup (diamonds into coins).
std::string showBuyCoin();
// The quick purchase of item 40001, priced in diamonds and in coins.
std::string showItemQuickBuy();
// The offer popup of the promotion bundle (package 2).
std::string showGiftPackage();
// The demo bag (in a game): a traveller's pack, a coin pouch, three silver feathers, a faded map, two breads
// and four red chips, with 500 coins; "hook bag items given".
std::string giveBagItems();
// Reports "inventory coins=<n> diamonds=<n> purchased=<n> cages=<n> pets=<n> items=<id>x<count>,..." (cells in
// order; "items=none" for an empty bag).
std::string reportInventory();

}  // namespace orvix::host::shop
