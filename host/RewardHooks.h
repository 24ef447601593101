#pragma once

#include <string>

// The lucky bag and the benefits scene for the runner's `call` step (rows of the table in DebugHooks.cpp),
// opened as the HUD's buttons will open them. They need an entered game: the bags and the benefits are the
// game scene's.
namespace orvix::host::rewards {

// Pushes the lucky bag scene; reports "lucky bag shown: " and the state as luckyBagState does.
std::string showLuckyBag();
// Reports "lucky bag position <p> daily <state> diamond <state> missions <content (finished/needed)>|...".
std::string reportLuckyBag();
// Every running daily mission is reported as done as often as it needs, through the counters the features
// call (so only while the missions run and "LuckyBagButton" is open); reports "lucky bag missions counted".
std::string finishLuckyBagMissions();

// Reports "prize missions <received>/<all> received: <id>:<progress>/<need>[r] ..." (r: received).
std::string reportPrizeMissions();
// The prize page alone over the running scene (the guidance scene holds it as its second tab); reports
// "prize page shown: <n> rows".
std::string showPrizePage();
// The guidance scene on its guidance tab, pushed as the HUD's guide button pushes it once unlocked.
std::string pushGuidance();
// Counts a stolen item 19001 from a mossling (4001), as the steal skill does.
std::string stealForPrize();

// The benefits scene as the benefits button opens it (the internet-time gate while no time is known,
// reported as "benefits refused: no internet time yet"), then the page: "sign_in", "seven_days",
// "newcomer" (the tabs of the daily benefits) or "gift" (the gift packets). Once the page shows, reports
// "benefits page <page> shown" (or "benefits page gift locked").
std::string showBenefits(const char* page);
// Reports "benefits sign-in <seven states> week <index>; seven days <seven states>; newcomer <states>
// current <index> countdown <seconds>".
std::string reportBenefits();

}  // namespace orvix::host::rewards
