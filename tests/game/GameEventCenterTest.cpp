/*
 * Checks how one game event is handed to five receivers in a fixed order: story, activities,
 * assisters, equipment and loop tasks. The first two tests put recording functions in place of the
 * receivers; the last one lets the game's own receivers work on real managers. The receivers are
 * shared by the process, so each test must end by putting the defaults back.
 */
#include "GameEventCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "StoryManager.h"
#include "activity/ActivityManager.h"
#include "base/EventLog.h"
#include "hero/EquipmentManager.h"

namespace {

using Calls = std::vector<std::string>;

class GameEventCenterTest : public gametest::PackageFixture {
protected:
    void TearDown() override {
        // The recorders hold a pointer to this fixture and write into its call list. They have to
        // be replaced before the fixture is destroyed, or a later event would call into a dead
        // object.
        GameEventCenter::resetReceivers();
        StoryManager::deleteInstance();
        ActivityManager::deleteInstance();
        EquipmentManager::deleteInstance();
        gametest::PackageFixture::TearDown();
    }

    // Doubles in the place of the five receivers, each writing "<receiver> <type> <param> <count>".
    void recordReceivers() {
        auto recorder = [this](const char* name) {
            // The inner function copies the name pointer, which stays valid because each name is a
            // string literal. It also captures the fixture, so the receivers share one list and
            // their order can be seen.
            return [this, name](GameEventType type, int param, int count) {
                calls.push_back(std::string(name) + " " + std::to_string(type) + " " + std::to_string(param) +
                                " " + std::to_string(count));
            };
        };
        GameEventCenter::setReceivers({recorder("story"), recorder("activities"), recorder("assisters"),
                                       recorder("equipment"), recorder("loop tasks")});
    }

    Calls calls;
};

TEST_F(GameEventCenterTest, EveryEventReachesTheFiveReceiversInTheirOrder) {
    recordReceivers();
    struct Event {
        GameEventType type;
        int param;
        int count;
    } events[] = {
        {GameEventCollection, 101, 1},     {GameEventKillMonster, 4001, 1},
        {GameEventChallengeLevel, 201, 1}, {GameEventChallengeLevel, 0, 0},
        {GameEventCutscenesFinish, 7, 1},  {GameEventHeroLevel, 12, 0},
        {GameEventStoryComplete, 100, 0},  {GameEventSkillUpgrade, 11001, 3},
        {GameEventBuyCoin, 0, 0},          {GameEventSweepFinish, 0, 0},
        {GameEventSellJewel, 100001, 4},   {GameEventBattleWin, 1101, 2},
    };
    for (const Event& e : events) {
        // Cleared for each event, so the comparison holds exactly the five calls of this one.
        calls.clear();
        GameEventCenter::onGameEventNotify(e.type, e.param, e.count);
        // The three arguments must arrive unchanged, zeros included: a collection event of 101
        // gives the same type number, " 101 1", after each receiver's name.
        const std::string args =
            " " + std::to_string(e.type) + " " + std::to_string(e.param) + " " + std::to_string(e.count);
        EXPECT_EQ(calls, (Calls{"story" + args, "activities" + args, "assisters" + args, "equipment" + args,
                                "loop tasks" + args}));
    }
}

TEST_F(GameEventCenterTest, AReceiverThatChangesTheReceiversDoesNotCutTheEventShort) {
    // Value-initialised, so its five receivers are empty functions.
    GameEventCenter::Receivers replaced = {};
    GameEventCenter::Receivers current = {[&](GameEventType, int, int) {
                                              calls.push_back("story");
                                              // The swap happens while the event is on its way.
                                              // The activities and equipment receivers of the old
                                              // set must still get it, so the loop cannot run over
                                              // the set that is being replaced.
                                              GameEventCenter::setReceivers(replaced);
                                          },
                                          [&](GameEventType, int, int) { calls.push_back("activities"); },
                                          nullptr,  // an empty receiver is skipped
                                          [&](GameEventType, int, int) { calls.push_back("equipment"); },
                                          nullptr};
    GameEventCenter::setReceivers(current);
    GameEventCenter::onGameEventNotify(GameEventHeroLevel, 3, 0);
    EXPECT_EQ(calls, (Calls{"story", "activities", "equipment"}));
    calls.clear();
    GameEventCenter::onGameEventNotify(GameEventHeroLevel, 4, 0);
    // The second event already goes to the replaced set, where there is no one to call.
    EXPECT_TRUE(calls.empty());
}

// The game's own receivers: the story counts the event, the others take it without complaint, and a missing
// manager is skipped.
TEST_F(GameEventCenterTest, TheGamesReceiversTakeTheEvent) {
    package(
        "CREATE TABLE game_config(key TEXT, value TEXT); INSERT INTO game_config "
        "VALUES('DefaultStoryId','1');"
        "CREATE TABLE story(id INTEGER, next_id INTEGER, title TEXT, condition_1 TEXT, condition_2 TEXT,"
        " condition_3 TEXT);"
        "INSERT INTO story VALUES (1, -1, 'One', '2#101#2#Two herbs', '0', '0');");
    GameEventCenter::onGameEventNotify(GameEventCollection, 101, 1);  // no manager at all

    StoryManager* story = StoryManager::createInstance();
    ActivityManager::createInstance();
    EquipmentManager* equipment = EquipmentManager::createInstance();
    // Only matching collections count: this one brings the progress to 1, while item 102 and the
    // hero level leave it there. The event sent before the manager existed is lost, so it takes
    // one more of item 101 to reach the two that the story wants.
    GameEventCenter::onGameEventNotify(GameEventCollection, 101, 1);
    GameEventCenter::onGameEventNotify(GameEventCollection, 102, 1);
    GameEventCenter::onGameEventNotify(GameEventHeroLevel, 5, 0);
    EXPECT_EQ(story->getConditionProgress(0), 1);
    EXPECT_FALSE(story->isComplete());
    EXPECT_FALSE(equipment->hasEquipmentHint());
    GameEventCenter::onGameEventNotify(GameEventCollection, 101, 1);
    EXPECT_TRUE(story->isComplete());
    // No internet time yet, so no daily activities: the events reach none and nothing is reported.
    EXPECT_TRUE(ox::EventLog::texts("activity").empty());
}

}  // namespace
