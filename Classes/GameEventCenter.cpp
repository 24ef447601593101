/*
 * Passes each announced event on to five receivers, synchronously and in a fixed order. The set in
 * force lives in a function-local static that starts as the game's own receivers; setting or
 * resetting replaces all five at once. The game's receivers look their manager up at each event,
 * so the set can be installed before the managers exist and needs no change when they are deleted
 * and made again.
 */
#include "GameEventCenter.h"

#include <string>

#include "StoryManager.h"
#include "activity/ActivityManager.h"
#include "base/EventLog.h"
#include "battle/AssisterManager.h"
#include "hero/EquipmentManager.h"
#include "reputation/LoopTaskManager.h"

namespace {

void notifyStory(GameEventType type, int param, int count) {
    if (StoryManager* story = StoryManager::getInstance())
        story->onGameEventNotify(type, param, count);
}

void notifyActivities(GameEventType type, int param, int count) {
    if (ActivityManager* activities = ActivityManager::getInstance())
        activities->onGameEventNotify(type, param, count);
}

// The count ends here: the assisters are told only the type and the param.
void notifyAssisters(GameEventType type, int param, int) {
    if (AssisterManager* assisters = AssisterManager::getInstance())
        assisters->onGameEventNotify(type, param);
}

void notifyEquipment(GameEventType type, int param, int count) {
    if (EquipmentManager* equipment = EquipmentManager::getInstance())
        equipment->onGameEventNotify(type, param, count);
}

void notifyLoopTasks(GameEventType type, int param, int count) {
    if (LoopTaskManager* tasks = LoopTaskManager::getInstance())
        tasks->onGameEventNotify(type, param, count);
}

GameEventCenter::Receivers& receivers() {
    static GameEventCenter::Receivers current = GameEventCenter::gameReceivers();
    return current;
}

// Calling an empty std::function throws, so this test lets a replacement set leave some receivers
// out.
void call(const GameEventCenter::Receiver& receiver, GameEventType type, int param, int count) {
    if (receiver)
        receiver(type, param, count);
}

}  // namespace

GameEventCenter::Receivers GameEventCenter::gameReceivers() {
    return Receivers{notifyStory, notifyActivities, notifyAssisters, notifyEquipment, notifyLoopTasks};
}

void GameEventCenter::setReceivers(Receivers replacement) {
    receivers() = std::move(replacement);
}

void GameEventCenter::resetReceivers() {
    receivers() = gameReceivers();
}

void GameEventCenter::onGameEventNotify(GameEventType type, int param, int count) {
    ox::EventLog::emit("event", "type=" + std::to_string(static_cast<int>(type)) +
                                    " param=" + std::to_string(param) + " count=" + std::to_string(count));
    // A copy: a receiver may change the receivers while the event is on its way.
    const Receivers current = receivers();
    // Calls nest: an event announced from inside a receiver reaches all of its own receivers
    // before the outer event goes on to the next one.
    call(current.story, type, param, count);
    call(current.activities, type, param, count);
    call(current.assisters, type, param, count);
    call(current.equipment, type, param, count);
    call(current.loopTasks, type, param, count);
}
