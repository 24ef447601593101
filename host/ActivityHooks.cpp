/*
 * Opens the daily activity screens over whatever scene is running. Each entry point first requires
 * a running scene, then lets ensureActivities set up the player state and the activity manager,
 * and only then builds its screen. A returned text is an error; an empty string means the hook
 * ran, which includes the case where the internet-time gate was shown instead.
 */
#include "ActivityHooks.h"

#include <vector>

#include "BattleHooks.h"
#include "ToolkitHooks.h"
#include "StoryManager.h"
#include "activity/ActivityBase.h"
#include "activity/ActivityContribution.h"
#include "activity/ActivityManager.h"
#include "activity/ActivityReferenceEconomyDb.h"
#include "activity/KivActivityMainItem.h"
#include "activity/KivActivityMainScene.h"
#include "activity/KivActivityMainSynposis.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "scene/Scene.h"
#include "kiv/KivInternetTimeCheckLayer.h"

namespace orvix::host::activity {

namespace {

// Past the manager's once-a-second check, so a manager made here makes its activities at once.
constexpr float kOneTick = 1.05f;

void report(const std::string& what) {
    ox::EventLog::emit("hook", what);
}

// What the game scene would have made; false (the gate shown) while no internet time is known.
bool ensureActivities() {
    battle::ensureBattleState();
    StoryManager::createInstance();
    ActivityReferenceEconomyDb::createInstance();
    ActivityManager* manager = ActivityManager::createInstance();
    // Asked before the tick below, so this code does not make the manager produce activities while
    // the time is unknown.
    if (KivInternetTimeCheckLayer::refuseWithoutInternetTime()) {
        report("activities refused: no internet time yet");
        return false;
    }
    // Outside a game scene nothing ticks the manager.
    if (!manager->getActivityContribution())
        manager->update(kOneTick);
    return true;
}

}  // namespace

std::string showActivityList() {
    if (!ox::Director::getInstance()->getRunningScene())
        return "no scene is running";
    // The gate is a normal outcome, not an error, so nothing is returned as a message; the log
    // line from ensureActivities tells the two apart.
    if (!ensureActivities())
        return {};
    KivActivityMainScene* list = KivActivityMainScene::layer();
    if (list)
        static_cast<ox::Node*>(list)->setName("activity_list");
    // A null list is handed on as well; any text that comes back ends the hook before the report.
    std::string failed = toolkit::show(list, "activitymain.kivi");
    if (!failed.empty())
        return failed;
    ActivityManager* manager = ActivityManager::getInstance();
    std::vector<ActivityBase*> activities;
    manager->getActivities(activities);
    const ActivityContribution* meter = manager->getActivityContribution();
    // Without a contribution meter the total is reported as 0.
    report("activity list shown: " + std::to_string(activities.size()) + " activities, contribution " +
           std::to_string(meter ? meter->getAllContrubution() : 0));
    return {};
}

std::string showActivityDetail() {
    if (!ox::Director::getInstance()->getRunningScene())
        return "no scene is running";
    if (!ensureActivities())
        return {};
    std::string failed =
        toolkit::show(KivActivityMainSynposis::layer("ActivityEscort"), "activitymain_synposis.kivi");
    if (failed.empty())
        report("activity details of ActivityEscort shown");
    return failed;
}

// `activityId` must not be null, as it is also joined into the report text.
std::string openActivity(const char* activityId) {
    if (!ox::Director::getInstance()->getRunningScene())
        return "no scene is running";
    if (!ensureActivities())
        return {};
    // The way the list's card opens it.
    KivActivityMainItem* card = KivActivityMainItem::layer(activityId);
    // The card is only needed for its jump and is not added to the scene here.
    if (!card)
        return "activitymain_item.kivi could not be built";
    ox::Scene* scene = ox::Director::getInstance()->getRunningScene();
    // The jump's outcome is judged by the scene's child count: going from 4 to 5 is reported as
    // opened, while an unchanged count reports nothing and still returns an empty string.
    const size_t before = scene->getChildrenCount();
    card->jumpToActivity();
    if (scene->getChildrenCount() > before)
        report(std::string("activity screen of ") + activityId + " opened");
    return {};
}

}  // namespace orvix::host::activity
