/*
 * Starts the comic player and the tutorial overlay for scripted runs and steps the tutorial on.
 * The two starting functions check for a running scene before they create a manager, so a refused
 * call creates nothing.
 */
#include "StoryScreenHooks.h"

#include "GameTutorial/TutorailManager.h"
#include "base/Director.h"
#include "comic/ComicManager.h"
#include "scene/Scene.h"

namespace orvix::host::storyscreens {

namespace {
constexpr unsigned kDemoComic = 1;
constexpr int kDemoTutorial = 1;
}  // namespace

std::string showComic() {
    if (!ox::Director::getInstance()->getRunningScene())
        return "no scene is running";
    // Outside a game the hook makes the manager the game scene would.
    ComicManager::createInstance()->showComic(kDemoComic);
    return {};
}

std::string beginTutorial() {
    ox::Scene* running = ox::Director::getInstance()->getRunningScene();
    if (!running)
        return "no scene is running";
    TutorailManager::createInstance()->beginTutorail(running, kDemoTutorial);
    return {};
}

std::string nextTutorialStep() {
    // Looks the manager up without creating it, so a step asked for too early ends with a reason.
    TutorailManager* tutorials = TutorailManager::getInstance();
    if (!tutorials)
        return "no tutorial manager (no game and no tutorial begun)";
    tutorials->nextStep();
    return {};
}

}  // namespace orvix::host::storyscreens
