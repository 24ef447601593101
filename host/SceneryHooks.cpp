/*
 * Opens and drives the scenery mini-game and one companion's affection screen for scripted runs,
 * and prints their state as "hook" events. Each public function looks up the game's singletons
 * anew, keeps nothing of its own, and returns an empty string on success or the reason it could
 * not go on. Scenery reports start from the first stage the manager holds, while the bee step
 * works on the open grid scene. The two companion functions concern the same companion, so a
 * script can show a request and then supply its items.
 */
#include "SceneryHooks.h"

#include <string>

#include "BItemBox.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "controls/ControlButton.h"
#include "intimacy/IntimacyManager.h"
#include "intimacy/KivHappinessLayer.h"
#include "kiv/KivScreen.h"
#include "scene/Scene.h"
#include "scenery/KivBeeSpriteLayer.h"
#include "scenery/KivSceneryInfoLayer.h"
#include "scenery/KivSceneryScene.h"
#include "scenery/SceneryManager.h"

namespace orvix::host::scenery {

namespace {

const char* const kNoGame = "no game is open (enter a save slot first)";
constexpr int kPopupZOrder = 10;
constexpr unsigned kCompanion = 102;
// Indexed by the same number the pad's getDirectionNode and getButton take, so the order has to
// match the pad's. Should the pad gain a direction, a name must be added here: the missing entry
// would be null, and a null cannot be joined to a string.
const char* const kDirections[KivBeeSpriteLayer::kDirections] = {
    "right", "right_up", "right_down", "up", "down", "left", "left_up", "left_down"};

void report(const std::string& what) {
    ox::EventLog::emit("hook", what);
}

// Null both when there is no manager and when it holds no stage; showSceneryInfo asks for the
// manager again to tell the two apart. The manager's smart pointer owns the stage, so the result
// is for use within one call.
SceneryStageInfo* firstStage() {
    const SceneryManager* manager = SceneryManager::getInstance();
    if (!manager || manager->getStages().empty())
        return nullptr;
    return manager->getStages().front().get();
}

// Joins the found counts with '#' in item order: counts of 1, 0 and 2 begin the text as "1#0#2".
std::string found(const SceneryStageInfo& stage) {
    std::string text;
    for (int i = 0; i < SceneryDbInfo::kItemCount; ++i)
        text += (i ? "#" : "") + std::to_string(stage.getCurInfoCount(i));
    return text;
}

}  // namespace

std::string showSceneryInfo() {
    SceneryStageInfo* stage = firstStage();
    if (!stage)
        return SceneryManager::getInstance() ? "the table \"scenery\" has no stage" : kNoGame;
    KivSceneryInfoLayer* popup = KivSceneryInfoLayer::layer(stage->getLevelId());
    if (!popup)
        return "scenery_info.kivi gave no popup";
    if (!kiv::addToRunningScene(popup, kPopupZOrder))
        return "no scene is running";
    int total = 0;
    int foundCount = 0;
    for (int i = 0; i < SceneryDbInfo::kItemCount; ++i) {
        total += stage->getSceneryItemDbInfo().counts[i];
        foundCount += stage->getCurInfoCount(i);
    }
    report("scenery info shown: level " + std::to_string(stage->getLevelId()) + " found " +
           std::to_string(foundCount) + "/" + std::to_string(total));
    return {};
}

std::string reportScenery() {
    const SceneryStageInfo* stage = firstStage();
    if (!stage)
        return kNoGame;
    const BItemBox* items = BItemBox::getInstance();
    report("scenery " + std::to_string(stage->getLevelId()) + " bee (" + std::to_string(stage->getBeeColumn()) +
           "," + std::to_string(stage->getBeeRow()) + ") moves " + std::to_string(stage->getCurMoveCount()) + "/" +
           std::to_string(stage->getMaxMoveCount()) + " cost " + std::to_string(stage->getBeeCostTpye()) +
           " free " + (stage->hasFreeMoveCount() ? "1" : "0") + " rush " +
           std::to_string(stage->getCurRushReward()) + "/" + std::to_string(stage->getMaxRushReward()) +
           " found " + found(*stage) + " coins " + std::to_string(items ? items->getCoin() : 0) + " diamonds " +
           std::to_string(items ? items->getDiamond() : 0));
    return {};
}

std::string stepSceneryBee() {
    const KivSceneryScene* grid = KivSceneryScene::getInstance();
    KivBeeSpriteLayer* pad = grid ? grid->getBeePad() : nullptr;
    if (!pad)
        return "no scenery grid with a bee is open";
    for (int i = 0; i < KivBeeSpriteLayer::kDirections; ++i) {
        ox::Node* node = pad->getDirectionNode(i);
        ox::ControlButton* button = pad->getButton(i);
        if (!node || !node->isVisible() || !button || !button->isEnabled())
            continue;
        // Reported before the move, so this line precedes any event the move itself emits. onMove
        // is called directly, as for a button released inside, and the return after it keeps one
        // call to one step.
        report(std::string("scenery bee steps ") + kDirections[i]);
        pad->onMove(button, ox::ControlEvent::TouchUpInside);
        return {};
    }
    return "the bee shows no direction it can take";
}

std::string showCompanion() {
    IntimacyManager* intimacy = IntimacyManager::getInstance();
    if (!intimacy)
        return kNoGame;
    KivHappinessLayer* screen = KivHappinessLayer::layer(nullptr);
    if (!screen)
        return "happiness_layer.kivi gave no screen";
    if (!kiv::addToRunningScene(screen, kPopupZOrder))
        return "no scene is running";
    // Comes before getMission, so that the line reported below describes this companion's request.
    screen->reSetMission(kCompanion);
    screen->showLayer();
    const IntimacyMissionDbInfo& mission = screen->getMission();
    const BItemBox* items = BItemBox::getInstance();
    report("companion " + std::to_string(kCompanion) + " shown: " +
           std::to_string(intimacy->getCurIntimacy(kCompanion)) + " points, mission " +
           std::to_string(mission.missionIndex) + " asks " + std::to_string(mission.missionItem) + " x" +
           std::to_string(mission.missionItemCount) + ", " +
           std::to_string(items && mission.missionItem ? items->getItemCount(mission.missionItem) : 0) + " held");
    return {};
}

// Asks the intimacy manager for the request, not the screen, so it does not depend on
// showCompanion having run.
std::string giveCompanionItems() {
    const IntimacyManager* intimacy = IntimacyManager::getInstance();
    BItemBox* items = BItemBox::getInstance();
    if (!intimacy || !items)
        return kNoGame;
    IntimacyMissionDbInfo mission;
    intimacy->getUnFinishMission(mission, static_cast<int>(kCompanion));
    if (mission.isEmpty())
        return "companion 102 has no request";
    items->addItem(mission.missionItem, mission.missionItemCount, true);
    report("companion " + std::to_string(kCompanion) + " items given: " + std::to_string(mission.missionItem) +
           " x" + std::to_string(mission.missionItemCount));
    return {};
}

}  // namespace orvix::host::scenery
