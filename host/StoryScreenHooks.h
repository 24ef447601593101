#pragma once

#include <string>

// The runner hooks of the story's screens: the comic player and the tutorial overlay.
namespace orvix::host::storyscreens {

// Comic 1 over the running scene, as the comic cutscene command will show it.
std::string showComic();
// Tutorial 1, which no screen begins, over the running scene.
std::string beginTutorial();
// The running tutorial's next step, as a button it points at does.
std::string nextTutorialStep();

}  // namespace orvix::host::storyscreens
