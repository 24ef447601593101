#pragma once

#include <string>

// The mailbox and the level run for the runner's `call` step (rows of the table in DebugHooks.cpp). They need
// an open game.
namespace orvix::host::story {

// The mailbox over the game scene, as the HUD's mail button opens it; reports
// "mailbox shown: <n> mails, <u> unread".
std::string showMailbox();
// Reports what the open slot's save items hold of the mailbox, as the last save collected them, after
// collecting a save that was asked for and is waiting for the writer: "saved mails <mailCount>: <mails>".
std::string reportSavedMails();
// Reports "level run <id> type <type> teams <cleared> of <total>" for the world layer's level run.
std::string reportLevelRun();
// Records a won battle of the level run's first team that counts and has none yet, as the victory screen
// does; reports "level team <map id>/<map index> won, teams <cleared> of <total>".
std::string winLevelTeam();
// The sweep of level 102 over the running scene, as the level detail opens it for a level of three stars;
// reports "level sweep of 102 shown".
std::string showLevelSweep();
// Pushes the level entry scene on a tab (below 0: on the tab its own start picks), as the home hub opens it,
// and reports "level entry shown: tab <t>,
// chapters <ids>" (the chapter list's cards) or, on the branch line, "level entry shown: tab 1, branches
// <common-mode level ids> selected <level id>".
std::string showLevelEntry(int tab);
// The same after routing to the first challenge level, as the guidance does: the entry opens on the branch
// line even while it is locked.
std::string showLevelEntryRoutedToBranchLine();
// Reports the running level entry: "level entry tab <t>, chosen <chapter id>" (0 while no card is chosen).
std::string reportLevelEntry();

}  // namespace orvix::host::story
