#pragma once

#include <string>

// The loop tasks and the reputation shop for the runner's `call` step (rows of the table in DebugHooks.cpp).
// They need an open game: its managers and its popup layer.
namespace orvix::host::reputation {

// The owner list, as the list's entry in the game opens it (a new day reshuffles first); reports
// "loop task list shown: <n> owners".
std::string showLoopTaskList();
// The task popup of the first task giver, as talking to that character does; reports
// "loop task giver <owner> shown".
std::string showFirstTaskGiver();
// What the accepted task asks for happens: its game event goes through the game's fan-out with the amount the
// task needs; reports "game event <type> <value> <count>".
std::string completeAcceptedTask();
// The reputation shop; reports "reputation shop shown: <n> items, <coins> reputation coins".
std::string showReputationShop();

}  // namespace orvix::host::reputation
