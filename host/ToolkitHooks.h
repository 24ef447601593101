#pragma once

#include <string>

namespace ox {
class Node;
}

// The screen toolkit's widgets for the runner's `call` step (rows of the table in DebugHooks.cpp). Each puts
// its widget over the running scene at z-order 100 and reports the player's doings as "hook" events. Outside
// a game scene they make the inventory and the player account the widgets read (as the game scene would),
// so the widgets can be tried from any screen.
namespace ox {
class Node;
}

namespace orvix::host::toolkit {

// The inventory and the player account, made as the game scene makes them when no game scene has.
void ensurePlayerState();
// Adds the node over the running scene at z-order 100; empty when shown, else why not ("<what> could not be
// built" for no node).
std::string show(ox::Node* node, const char* what);

// The demo tab bar: tab 1 with a hint mark, tab 2 locked. Taps report "tab <i> selected=<s>".
std::string showTabController();
// Four item cells of the rarities 1 to 3 and none; presses report "item cell <id> pressed".
std::string showItemCells();
// The received-award effect of the first cell shown by showItemCells.
std::string playItemAward();
// The items-received popup with three items; closing reports "get items closed".
std::string showGetItems();
// The rich text "DebugColorText", revealed one character at a time.
std::string showColorText();
// The coin-shortage popup for 5000 coins (tag 3); converting reports "lack coin used tag=3".
std::string showLackCoin();
// The internet-time gate while no internet time is known; otherwise reports "internet time known".
std::string showInternetTimeCheck();
// The page counter for 7 items at 3 a page; turning reports "page <n> of 3" (n from 1).
std::string showPageCtrl();
// The small widgets: press-feedback panel, pull-to-load list of scroll buttons, stroked and counting labels,
// grey, silhouette and blurred sprites.
std::string showToolkitWidgets();

}  // namespace orvix::host::toolkit
