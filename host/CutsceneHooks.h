#pragma once

#include <string>

// The story overlays that the cutscene flow commands put up, each on its own, and a script of those commands,
// for the runner's `call` step (rows of the table in DebugHooks.cpp). They need an entered game.
namespace orvix::host::cutscenes {

// Puts up the hold-to-skip control of the running script with the elder's skip label 9, as the script's first
// (skip) command will; reports "cutscene skip control up at label 9 in script <id>". A tap on "screen_btn"
// then arms it.
std::string armSkip();
// The chapter banner on the game scene's popup layer; reports "chapter info shown".
std::string showChapterInfo();
// The demo guide over the running scene at z-order 100; its button reports "guide function" and closes it.
std::string showGuide();
// Plays the feature-unlock script 4 (banner, toast, the pet scene's unlock popup, the flying icon) as the story
// would; reports "feature unlock script started".
std::string playFeatureUnlock();

}  // namespace orvix::host::cutscenes
