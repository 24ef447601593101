/*
 * The hooks drive the managers of an open game and log what they then show. Each begins by
 * fetching its manager and gives up with the same message when there is none, so nothing is
 * created here. Success returns an empty string.
 */
#include "ReputationHooks.h"

#include "GameEventCenter.h"
#include "base/EventLog.h"
#include "reputation/KivLoopTaskLayer.h"
#include "reputation/KivReputationShopLayer.h"
#include "reputation/LoopTaskManager.h"
#include "reputation/ReputationManager.h"

namespace orvix::host::reputation {

namespace {

const char* const kNoGame = "no game is open (enter a save slot first)";

void report(const std::string& what) {
    ox::EventLog::emit("hook", what);
}

// Owner id 0 marks an empty slot, so only the filled ones count; they need not be next to each
// other.
int ownerCount(const LoopTaskManager& tasks) {
    int count = 0;
    for (int slot = 0; slot < LoopTaskManager::kOwnerCount; ++slot)
        if (tasks.getOwnerId(slot) != 0)
            ++count;
    return count;
}

}  // namespace

std::string showLoopTaskList() {
    LoopTaskManager* tasks = LoopTaskManager::getInstance();
    if (!tasks)
        return kNoGame;
    // Opening the list comes first because it can reshuffle the owners, and the count should
    // describe the list on screen.
    tasks->showLoopTaskList();
    report("loop task list shown: " + std::to_string(ownerCount(*tasks)) + " owners");
    return {};
}

std::string showFirstTaskGiver() {
    LoopTaskManager* tasks = LoopTaskManager::getInstance();
    if (!tasks)
        return kNoGame;
    // Only slot 0 is tried; when it is empty, owners in later slots are not looked for.
    const unsigned owner = tasks->getOwnerId(0);
    if (owner == 0)
        return "the loop tasks have no task giver";
    tasks->showLoopTask(static_cast<int>(owner));
    const KivLoopTaskLayer* popup = KivLoopTaskLayer::getInstance();
    // showLoopTask gives no result here, so success is read from the popup, which must both exist
    // and be visible.
    if (!popup || !popup->isVisible())
        return "task giver " + std::to_string(owner) + " has nothing to show";
    report("loop task giver " + std::to_string(owner) + " shown");
    return {};
}

std::string completeAcceptedTask() {
    const LoopTaskManager* tasks = LoopTaskManager::getInstance();
    if (!tasks)
        return kNoGame;
    if (tasks->getStatus() != LOOP_TASK_ACCEPTED)
        return "no loop task is accepted";
    const LoopTaskDbInfo& task = tasks->getCurrentTaskInfo();
    // Logged before the event goes out, so the line precedes whatever the handlers log and shows
    // the values as they were sent.
    report("game event " + std::to_string(task.completeCondition) + " " +
           std::to_string(task.completeParam1) + " " + std::to_string(task.completeParam2));
    GameEventCenter::onGameEventNotify(static_cast<GameEventType>(task.completeCondition),
                                       task.completeParam1, task.completeParam2);
    return {};
}

std::string showReputationShop() {
    ReputationManager* reputation = ReputationManager::getInstance();
    if (!reputation)
        return kNoGame;
    // The manager builds and shows the shop itself; the returned pointer serves only to test for
    // success and count the cells.
    const KivReputationShopLayer* shop = reputation->showReputationShop();
    if (!shop)
        return "the reputation shop could not be built";
    report("reputation shop shown: " + std::to_string(shop->getCells().size()) + " items, " +
           std::to_string(reputation->getReputationCoin()) + " reputation coins");
    return {};
}

}  // namespace orvix::host::reputation
