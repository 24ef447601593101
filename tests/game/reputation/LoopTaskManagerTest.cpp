/*
 * Checks the daily loop tasks: owners with up to five tasks each in shuffled order, one shared
 * current task that is accepted, counted by game events and handed in, and coins for an owner's
 * fifth. The fixture starts a game over small tables and scripts the keys that the shuffles draw,
 * so each order can be predicted. Most tests create the manager, move the clock or send events,
 * and read back its state. Others save the slot, delete the managers and create them again, or
 * start from slots and tables that do not fit together.
 */
#include "reputation/LoopTaskManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/EventLog.h"
#include "game/RewardTestSupport.h"
#include "game/reputation/ReputationTestSupport.h"
#include "reputation/ReputationManager.h"
#include "save/SaveFile.h"

namespace {

using playertest::localTime;
using reputationtest::taskIds;
using Ids = std::vector<unsigned>;

class LoopTaskManagerTest : public rewardtest::RewardFixture {
protected:
    // The text file must be written before the texts are loaded from it, and the reputation tables
    // must exist before a test creates the manager that reads them.
    void SetUp() override {
        rewardtest::RewardFixture::SetUp();
        gametest::writeText(packagePath("text/text.xml"), reputationtest::kTexts);
        startGame(rewardtest::storyAndLocksSql({}, {}));
        reputationDb(std::string(reputationtest::kTasksSql) + reputationtest::kShopSql);
        TextDb::loadTextDbInfos();
    }
    // The managers and the texts go while the game they were made in still exists. The base
    // fixture then takes that down.
    void TearDown() override {
        LoopTaskManager::deleteInstance();
        ReputationManager::deleteInstance();
        TextDb::purge();
        rewardtest::RewardFixture::TearDown();
    }

    // The packaged "reputation.db" with these tables, as a new run finds it.
    void reputationDb(const std::string& sql) {
        // The reader works on a copy of the packaged file. Without the reset it could go on
        // reading the copy of the tables written before.
        gametest::makeDb(packagePath("reputation.db"), sql);
        Db3Reader::resetCopiedFlag();
    }

    // The game scene's two managers, the tasks of every owner in table order.
    LoopTaskManager* startTasks() {
        // The reputation manager is there first, since the fifth hand-in pays into it. The
        // scripted keys must also be in place before the task manager, which shuffles when a new
        // game creates it: five keys for each of the three owners.
        ReputationManager::createInstance();
        keys.keepOrder(3);
        return LoopTaskManager::createInstance();
    }

    // Accepts the owner's task at the index, does what it asks and hands it in.
    static void finishTask(LoopTaskManager* tasks, int owner) {
        // Accepting comes first, because it makes the owner's task the current one that is read
        // next. The event is then built from the task's own row, with its target and full amount,
        // so one event completes it: for the moss task, a kill of 40011 with a count of 3.
        ASSERT_TRUE(tasks->acceptLoopTask(owner));
        const LoopTaskDbInfo& task = tasks->getCurrentTaskInfo();
        tasks->onGameEventNotify(static_cast<GameEventType>(task.completeCondition), task.completeParam1,
                                 task.completeParam2);
        ASSERT_EQ(tasks->getStatus(), LOOP_TASK_COMPLETED);
        ASSERT_TRUE(tasks->commitLoopTask(owner));
    }

    // The device clock at that local time: forward with the uptime, as time passes; back by setting it.
    void moveClockTo(time_t local) {
        // A target ahead of the clock advances it by the difference. One that is equal or earlier
        // sets the wall time directly, because uptime cannot run backwards.
        const double to = static_cast<double>(local);
        if (to > clock->wallSeconds())
            clock->advance(to - clock->wallSeconds());
        else
            clock->setWallSeconds(to);
    }

    // Counts the day's shuffles logged since the log was last cleared.
    static int shuffles() {
        int count = 0;
        for (const std::string& text : ox::EventLog::texts("looptask"))
            count += text == "the tasks of the day are shuffled" ? 1 : 0;
        return count;
    }

    // The keys the shuffles will draw, in order. pending() tells how many are left, which shows
    // whether a shuffle took place.
    reputationtest::Keys keys;
};

// Each id gets the key drawn at its place and the ids are sorted by rising key. In the mixed case
// the keys 1, 3, 5, 7, 9 belong to the ids 4, 2, 1, 5, 3. Equal keys must keep their order, so the
// sort has to be stable.
TEST_F(LoopTaskManagerTest, TheShuffleSortsTheFiveIdsByTheirDrawnKeysAndKeepsTiesInOrder) {
    const struct Case {
        const char* what;
        std::vector<int> keys;
        Ids order;
    } cases[] = {
        {"rising keys", {0, 10, 20, 30, 999}, {1, 2, 3, 4, 5}},
        {"falling keys", {999, 500, 3, 2, 1}, {5, 4, 3, 2, 1}},
        {"mixed", {5, 3, 9, 1, 7}, {4, 2, 1, 5, 3}},
        {"ties keep their order", {2, 2, 1, 1, 0}, {5, 3, 4, 1, 2}},
        {"all equal", {7, 7, 7, 7, 7}, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        keys.push(c.keys);
        unsigned ids[] = {1, 2, 3, 4, 5};
        LoopTaskManager::mixTasks(ids);
        EXPECT_EQ(Ids(ids, ids + 5), c.order);
        EXPECT_EQ(keys.pending(), 0u) << "five draws a shuffle";
    }
}

TEST_F(LoopTaskManagerTest, ANewGameTakesTheFirstFiveOwnersAndShufflesTheFirstFiveTasksOfEach) {
    // One set of keys for each owner, in table order: the first reverses the tasks of 2001, the
    // second keeps those of 2002, and the third sends the three empty places of 2003 to the front.
    keys.push({4, 3, 2, 1, 0});
    keys.push({0, 1, 2, 3, 4});
    keys.push({9, 8, 7, 1, 0});
    const LoopTaskManager* tasks = LoopTaskManager::createInstance();
    EXPECT_EQ(keys.pending(), 0u);
    EXPECT_EQ(tasks->getOwnerId(0), 2001u);
    EXPECT_EQ(tasks->getOwnerId(1), 2002u);
    EXPECT_EQ(tasks->getOwnerId(2), 2003u);
    // The table has three owners, so the places after them hold 0.
    EXPECT_EQ(tasks->getOwnerId(3), 0u);
    EXPECT_EQ(taskIds(*tasks, 2001), (Ids{15, 14, 13, 12, 11}));
    EXPECT_EQ(taskIds(*tasks, 2002), (Ids{21, 22, 23, 24, 25})) << "the sixth task never counts";
    // An owner with two tasks has three places without one, shuffled with them.
    EXPECT_EQ(taskIds(*tasks, 2003), (Ids{0, 0, 0, 32, 31}));
    for (int owner : {2001, 2002, 2003}) {
        EXPECT_TRUE(tasks->isLoopTaskOwner(owner));
        EXPECT_FALSE(tasks->isCompleteLoopTasks(owner));
        EXPECT_TRUE(tasks->canAcceptLoopTask(owner));
    }
    // A character without loop tasks counts as complete, so isCompleteLoopTasks alone does not
    // tell a finished owner from one that is not in the table. Ask isLoopTaskOwner as well.
    for (int other : {0, -1, 2004, 9999}) {
        EXPECT_FALSE(tasks->isLoopTaskOwner(other)) << other;
        EXPECT_TRUE(tasks->isCompleteLoopTasks(other)) << other;
    }
    EXPECT_EQ(tasks->getCurrentOwnerId(), 0);
    EXPECT_EQ(tasks->getStatus(), LOOP_TASK_NONE);
    // The interval is one day in seconds, 24 x 3600.
    EXPECT_EQ(tasks->getUpdateTime().getInterval(), 86400u);
}

// The day is the device clock's local day; no internet time is known in this game, and none is needed.
TEST_F(LoopTaskManagerTest, TheListReshufflesOnceANewLocalDayOfTheDeviceClockHasBegun) {
    const struct Case {
        const char* what;
        time_t reopenAt;
        bool atTaskGiver;  // else the list
        bool newDay;
    } cases[] = {
        {"a minute later", localTime(2024, 3, 15, 10, 31), false, false},
        {"late the same evening", localTime(2024, 3, 15, 23, 59, 59), false, false},
        {"late the same evening, at a task giver", localTime(2024, 3, 15, 23, 59, 59), true, false},
        {"after midnight", localTime(2024, 3, 16, 0, 5), false, true},
        {"after midnight, at a task giver", localTime(2024, 3, 16, 0, 5), true, true},
        {"days later", localTime(2024, 3, 19, 8, 0), false, true},
        {"the device clock set back a day", localTime(2024, 3, 14, 12, 0), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first look is on the 15th at 10:30 in each case, whatever time the case before ended
        // at.
        moveClockTo(localTime(2024, 3, 15, 10, 30));
        LoopTaskManager* tasks = startTasks();
        // Creating the manager has shuffled already. Clearing the log leaves the shuffle of the
        // first look as number one.
        ox::EventLog::clear();
        // A new game's first look at the list starts the day (its tasks shuffled again).
        keys.keepOrder(3);
        tasks->showLoopTaskList();
        EXPECT_EQ(shuffles(), 1);
        // The timer keeps the midnight that began the day, not the moment of the look. So 23:59:59
        // the same evening is still the old day, while 0:05 is a new one although only 13 hours
        // and 35 minutes have passed since 10:30.
        EXPECT_EQ(tasks->getUpdateTime().getLastTime(), static_cast<unsigned>(localTime(2024, 3, 15, 0, 0)));
        ASSERT_TRUE(tasks->acceptLoopTask(2001));

        moveClockTo(c.reopenAt);
        // Fifteen keys are laid out in either case. A new day uses them all and reverses the tasks
        // of 2001, while on the same day all 15 stay pending.
        keys.push({4, 3, 2, 1, 0});
        keys.keepOrder(2);
        // Looking at owner 2002 must start the new day for everyone: the accepted task that is
        // dropped belongs to 2001.
        if (c.atTaskGiver)
            tasks->showLoopTask(2002);
        else
            tasks->showLoopTaskList();
        EXPECT_EQ(shuffles(), c.newDay ? 2 : 1);
        EXPECT_EQ(keys.pending(), c.newDay ? 0u : 15u);
        // A new day drops the accepted task.
        EXPECT_EQ(tasks->getCurrentOwnerId(), c.newDay ? 0 : 2001);
        EXPECT_EQ(tasks->getStatus(), c.newDay ? LOOP_TASK_NONE : LOOP_TASK_ACCEPTED);
        EXPECT_EQ(taskIds(*tasks, 2001), c.newDay ? (Ids{15, 14, 13, 12, 11}) : (Ids{11, 12, 13, 14, 15}));
        // The managers and any unused keys go, so that the next case starts as a new game and
        // draws its own keys.
        LoopTaskManager::deleteInstance();
        ReputationManager::deleteInstance();
        keys.clear();
    }
}

// The steps form one story: each starts from the state the last one left, so a step cannot be
// moved or removed alone. Status 0 is no task, 1 accepted and 2 completed.
TEST_F(LoopTaskManagerTest, ATaskIsAcceptedCountsOnlyItsOwnEventAndIsHandedInToItsOwner) {
    LoopTaskManager* tasks = startTasks();
    struct Step {
        const char* what;
        std::function<bool()> act;
        bool result;
        int status;
        int owner;
        int index;
        int progress;
        unsigned taskId;
    };
    // These helpers only build the calls. They run in the loop below, one at a time, with the
    // state checked after each. An event has no result to compare, so its call returns true.
    auto accept = [tasks](int owner) { return [tasks, owner] { return tasks->acceptLoopTask(owner); }; };
    auto commit = [tasks](int owner) { return [tasks, owner] { return tasks->commitLoopTask(owner); }; };
    auto event = [tasks](GameEventType type, int value, int count) {
        return [tasks, type, value, count] {
            tasks->onGameEventNotify(type, value, count);
            return true;
        };
    };
    // Progress is not cut at the amount needed: 1 + 7 gives 8 for a task that asks for 3, and
    // later events leave it there. After a hand-in the owner stays current with the next index,
    // which keeps 2002 waiting until 2001 has finished all five. The level task needs an amount of
    // 0, so the right level completes it with progress still 0.
    const Step steps[] = {
        {"an event before any task", event(GameEventKillMonster, 40011, 3), true, 0, 0, 0, 0, 0},
        {"a character that gives no tasks", accept(9999), false, 0, 0, 0, 0, 0},
        {"no owner", accept(0), false, 0, 0, 0, 0, 0},
        {"the first owner's first task", accept(2001), true, 1, 2001, 0, 0, 11},
        {"another owner while one is current", accept(2002), false, 1, 2001, 0, 0, 11},
        {"the same task twice", accept(2001), false, 1, 2001, 0, 0, 11},
        {"handing in before it is done", commit(2001), false, 1, 2001, 0, 0, 11},
        {"an event of another kind", event(GameEventCollection, 40011, 5), true, 1, 2001, 0, 0, 11},
        {"another monster", event(GameEventKillMonster, 40021, 5), true, 1, 2001, 0, 0, 11},
        {"one of three", event(GameEventKillMonster, 40011, 1), true, 1, 2001, 0, 1, 11},
        {"more than needed at once", event(GameEventKillMonster, 40011, 7), true, 2, 2001, 0, 8, 11},
        {"events after it is done", event(GameEventKillMonster, 40011, 1), true, 2, 2001, 0, 8, 11},
        {"handing in to another owner", commit(2002), false, 2, 2001, 0, 8, 11},
        {"handing in", commit(2001), true, 0, 2001, 1, 0, 0},
        {"handing in twice", commit(2001), false, 0, 2001, 1, 0, 0},
        {"another owner while the first goes on", accept(2002), false, 0, 2001, 1, 0, 0},
        {"the first owner's next task", accept(2001), true, 1, 2001, 1, 0, 12},
        {"its herb", event(GameEventCollection, 101, 1), true, 2, 2001, 1, 1, 12},
        {"handing the herb in", commit(2001), true, 0, 2001, 2, 0, 0},
        {"the level task", accept(2001), true, 1, 2001, 2, 0, 13},
        {"another level", event(GameEventHeroLevel, 4, 0), true, 1, 2001, 2, 0, 13},
        {"its level, an amount of 0", event(GameEventHeroLevel, 5, 0), true, 2, 2001, 2, 0, 13},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(step.act(), step.result);
        EXPECT_EQ(tasks->getStatus(), step.status);
        EXPECT_EQ(tasks->getCurrentOwnerId(), step.owner);
        EXPECT_EQ(tasks->getCurrentTaskIndex(), step.index);
        EXPECT_EQ(tasks->getProgress(), step.progress);
        EXPECT_EQ(tasks->getCurrentTaskInfo().id, step.taskId);
    }
}

TEST_F(LoopTaskManagerTest, TheFifthTaskPaysTheOwnersCoinsAndFinishesItUntilTheNextDay) {
    LoopTaskManager* tasks = startTasks();
    keys.keepOrder(3);
    tasks->showLoopTaskList();  // the first look starts today
    // Four tasks move the index to 4 and pay nothing, as the coins belong to the fifth.
    for (int task = 0; task < 4; ++task)
        finishTask(tasks, 2001);
    EXPECT_EQ(ReputationManager::getInstance()->getReputationCoin(), 0u);
    EXPECT_EQ(tasks->getCurrentTaskIndex(), 4);
    // The earlier hand-ins may have set the flag, so it is cleared to see that the fifth task sets
    // it again.
    SaveFile::getInstance()->setNeedSaveFlag(false);
    finishTask(tasks, 2001);

    EXPECT_EQ(ReputationManager::getInstance()->getReputationCoin(), 30u);
    EXPECT_TRUE(SaveFile::getInstance()->getNeedSaveFlag()) << "the hand-in asks for a save";
    EXPECT_TRUE(tasks->isCompleteLoopTasks(2001));
    // Finishing the fifth task frees the shared place: no owner is current and the index is back
    // at 0, so 2002 can start with its own first task, 21.
    EXPECT_EQ(tasks->getCurrentOwnerId(), 0);
    EXPECT_EQ(tasks->getCurrentTaskIndex(), 0);
    LoopTaskInfo info;
    EXPECT_FALSE(tasks->getLoopTaskInfo(2001, info)) << "a finished owner shows nothing";
    EXPECT_FALSE(tasks->acceptLoopTask(2001)) << "and gives nothing again";
    // The next owner starts at its first task.
    ASSERT_TRUE(tasks->acceptLoopTask(2002));
    EXPECT_EQ(tasks->getCurrentTaskInfo().id, 21u);
    // One line for five tasks confirms that the coins were paid a single time.
    const std::vector<std::string> paid = ox::EventLog::texts("reputation");
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0], "owner 2001 finished, 30 reputation coins, 30 held");

    // The next day the owner gives tasks again.
    moveClockTo(localTime(2024, 3, 16, 9, 0));
    // No keys are laid out for this shuffle, so the test asks nothing about the new order. It
    // checks that the owner gives tasks again and that the coins earned yesterday are kept.
    tasks->showLoopTaskList();
    EXPECT_FALSE(tasks->isCompleteLoopTasks(2001));
    EXPECT_TRUE(tasks->getLoopTaskInfo(2001, info));
    EXPECT_EQ(ReputationManager::getInstance()->getReputationCoin(), 30u);
}

// The cases follow on from each other through their "before" calls. The title carries "(accepted)"
// only while the task runs and loses it once the task can be handed in.
TEST_F(LoopTaskManagerTest, TheTaskPopupShowsTheTaskAndWhatCanBeDoneWithIt) {
    LoopTaskManager* tasks = startTasks();
    const struct Case {
        const char* what;
        std::function<void()> before;
        int owner;
        bool shown;
        unsigned taskId;
        const char* title;
        bool canCommit, isAccepted, canAccept;
    } cases[] = {
        {"offered", [] {}, 2001, true, 11, "Moss", false, false, true},
        {"accepted", [tasks] { tasks->acceptLoopTask(2001); }, 2001, true, 11, "Moss(accepted)", false, true,
         false},
        {"another owner meanwhile", [] {}, 2002, true, 21, "D1", false, false, false},
        {"done", [tasks] { tasks->onGameEventNotify(GameEventKillMonster, 40011, 3); }, 2001, true, 11,
         "Moss", true, false, false},
        {"handed in: the next task", [tasks] { tasks->commitLoopTask(2001); }, 2001, true, 12, "Herb", false,
         false, true},
        {"the other owner at the shared index", [] {}, 2002, true, 22, "D2", false, false, false},
        {"not an owner", [] {}, 9999, false, 0, "", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // After the first hand-in the shared index is 1, so owner 2002 shows its second task, 22,
        // although none of its own was ever done. It cannot be accepted while 2001 is current.
        c.before();
        LoopTaskInfo info;
        ASSERT_EQ(tasks->getLoopTaskInfo(c.owner, info), c.shown);
        // For a character that is no owner the call returns false, and the info has nothing to
        // compare.
        if (!c.shown)
            continue;
        EXPECT_EQ(info.ownerId, static_cast<unsigned>(c.owner));
        EXPECT_EQ(info.taskId, c.taskId);
        EXPECT_STREQ(info.title, c.title);
        EXPECT_EQ(info.canCommit, c.canCommit);
        EXPECT_EQ(info.isAccepted, c.isAccepted);
        EXPECT_EQ(info.canAccept, c.canAccept);
    }
    LoopTaskInfo info;
    ASSERT_TRUE(tasks->getLoopTaskInfo(2001, info));
    EXPECT_STREQ(info.description, "Pick the herb.");
}

TEST_F(LoopTaskManagerTest, TheStateOfTheDayComesBackFromTheSlot) {
    LoopTaskManager* tasks = startTasks();
    // Reversing the tasks of 2001 makes the saved order differ from the table's. A manager that
    // read the table instead of the slot would then be noticed.
    keys.push({4, 3, 2, 1, 0});
    keys.keepOrder(2);
    tasks->showLoopTaskList();  // the day starts: the timer takes today's midnight
    finishTask(tasks, 2001);
    // With the order reversed, the task at index 1 is 14. It asks for two kills of 40021, and one
    // is sent so that the save holds a half-done count.
    ASSERT_TRUE(tasks->acceptLoopTask(2001));
    tasks->onGameEventNotify(GameEventKillMonster, 40021, 1);  // one of two
    const Ids before = taskIds(*tasks, 2001);
    const unsigned lastTime = tasks->getUpdateTime().getLastTime();
    const unsigned taskId = tasks->getCurrentTaskInfo().id;

    SaveFile* file = saveAndReopen();
    EXPECT_EQ(file->getUintItem("CurrentOwnerId"), 2001u);
    EXPECT_EQ(file->getUintItem("CurrentTaskIndex"), 1u);
    EXPECT_EQ(file->getUintItem("LoopTaskStatus"), 1u);
    EXPECT_EQ(file->getUintItem("CurrentTaskId"), taskId);
    EXPECT_EQ(file->getUintItem("LoopTaskUpdateTime"), lastTime);
    EXPECT_EQ(file->getStringItem("LoopTaskOwnerComplete"), "0#0#0#0#0");
    EXPECT_EQ(file->getUintItem("LoopTaskParam"), 1u);
    // Always 25 ids, five for each of five owner places. The 13 zeros are the three empty places
    // of 2003 and the ten of the two owner places without an owner.
    EXPECT_EQ(file->getStringItem("LoopTaskIds"),
              "15#14#13#12#11#21#22#23#24#25#31#32#0#0#0#0#0#0#0#0#0#0#0#0#0");

    // Both managers are made anew, so whatever they report now has come from the reopened slot.
    LoopTaskManager::deleteInstance();
    ReputationManager::deleteInstance();
    ReputationManager::createInstance();
    tasks = LoopTaskManager::createInstance();
    EXPECT_EQ(taskIds(*tasks, 2001), before);
    EXPECT_EQ(tasks->getCurrentOwnerId(), 2001);
    EXPECT_EQ(tasks->getCurrentTaskIndex(), 1);
    EXPECT_EQ(tasks->getStatus(), LOOP_TASK_ACCEPTED);
    EXPECT_EQ(tasks->getCurrentTaskInfo().id, taskId);
    EXPECT_EQ(tasks->getProgress(), 1);
    EXPECT_EQ(tasks->getCurrentTaskInfo().completeParam1, 40021);  // the row came back whole
    EXPECT_EQ(tasks->getUpdateTime().getLastTime(), lastTime);

    // Progress and the finished flags, and the coins beside them.
    tasks->onGameEventNotify(GameEventKillMonster, 40021, 1);
    ASSERT_TRUE(tasks->commitLoopTask(2001));
    // Two tasks are handed in by now. The three at the indexes 2 to 4 finish the owner and pay its
    // 30 coins.
    for (int task = 2; task < 5; ++task)
        finishTask(tasks, 2001);
    ASSERT_TRUE(tasks->acceptLoopTask(2003));
    saveAndReopen();
    LoopTaskManager::deleteInstance();
    ReputationManager::deleteInstance();
    EXPECT_EQ(ReputationManager::createInstance()->getReputationCoin(), 30u);
    tasks = LoopTaskManager::createInstance();
    EXPECT_TRUE(tasks->isCompleteLoopTasks(2001));
    EXPECT_FALSE(tasks->isCompleteLoopTasks(2002));
    EXPECT_EQ(tasks->getCurrentOwnerId(), 2003);
}

// Four of the slots contradict themselves or the owner table, and the whole current task is
// dropped, owner included. In the last the owner and index are good but task 99 is unknown, so
// owner 2001 stays current with nothing accepted.
TEST_F(LoopTaskManagerTest, ASlotWhoseTaskDoesNotFitTheTablesLeavesNoTaskRunningWithOneLine) {
    const struct Case {
        const char* what;
        unsigned owner, index, status, taskId;
        int ownerAfter;
        int statusAfter;
    } cases[] = {
        {"an index past the fifth task", 2001, 7, 1, 11, 0, LOOP_TASK_NONE},
        {"an unknown status", 2001, 0, 5, 11, 0, LOOP_TASK_NONE},
        {"an owner the table no longer has", 2009, 0, 1, 11, 0, LOOP_TASK_NONE},
        {"a task without an owner", 0, 0, 2, 11, 0, LOOP_TASK_NONE},
        {"a task the table no longer has", 2001, 2, 1, 99, 2001, LOOP_TASK_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveFile* file = SaveFile::getInstance();
        file->setUintItem("CurrentOwnerId", c.owner);
        file->setUintItem("CurrentTaskIndex", c.index);
        file->setUintItem("LoopTaskStatus", c.status);
        file->setUintItem("CurrentTaskId", c.taskId);
        file->setUintItem("LoopTaskParam", 2);
        // The values were changed directly, so the checksum has to be written again for the slot
        // to count as valid. Otherwise the test would not reach the checks it is about.
        file->writeMd5();
        ASSERT_TRUE(file->isValid());
        // The capture begins just before the manager is created, so the single line must come from
        // reading the slot.
        gametest::LogCapture log;
        const LoopTaskManager* tasks = LoopTaskManager::createInstance();
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(tasks->getCurrentOwnerId(), c.ownerAfter);
        EXPECT_EQ(tasks->getStatus(), c.statusAfter);
        // The slot held a count of 2. It is dropped together with the task it belonged to.
        EXPECT_EQ(tasks->getProgress(), 0);
        LoopTaskManager::deleteInstance();
    }
}

TEST_F(LoopTaskManagerTest, WithoutTheReputationDatabaseThereAreNoTasksAndEachLookIsOneLine) {
    // The packaged file is removed and the copied flag reset, so an earlier copy cannot stand in
    // for it.
    std::filesystem::remove(packagePath("reputation.db"));
    Db3Reader::resetCopiedFlag();
    std::vector<Db3Reader::Row> rows;
    // Runs before any log capture, so that whatever the first copying logs is not counted against
    // the looks below.
    Db3Reader::loadDatas("data.db", "select * from story", rows);  // the run's first query, copying "data.db"
    struct Look {
        const char* what;
        std::function<void()> act;
    };
    LoopTaskManager* tasks = nullptr;
    // The first look creates the manager that the second one uses. Both capture the pointer by
    // reference, so their order matters.
    const Look looks[] = {
        {"the manager's owners", [&] { tasks = LoopTaskManager::createInstance(); }},
        {"an owner's task", [&] { tasks->showLoopTask(2001); }},
    };
    for (const Look& look : looks) {
        SCOPED_TRACE(look.what);
        gametest::LogCapture log;
        look.act();
        // A look may log at most one line, and that line must name the missing database.
        ASSERT_LE(log.lines().size(), 1u);
        for (const std::string& line : log.lines())
            EXPECT_NE(line.find("reputation.db"), std::string::npos) << line;
    }
    // Without tables the manager still exists and answers each question as for a character who is
    // no owner.
    EXPECT_EQ(tasks->getOwnerId(0), 0u);
    EXPECT_FALSE(tasks->isLoopTaskOwner(2001));
    EXPECT_FALSE(tasks->acceptLoopTask(2001));
    LoopTaskInfo info;
    EXPECT_FALSE(tasks->getLoopTaskInfo(2001, info));
}

// Two ways to reach an empty place: owner 2003 has handed in its two tasks and stands at index 2,
// while 2001 has no task table at all and meets it at index 0. Both are still owners, yet there is
// nothing to show or accept.
TEST_F(LoopTaskManagerTest, AnOwnerWithoutATaskAtTheIndexOffersNothingThere) {
    const struct Case {
        const char* what;
        std::string sql;
        int owner;
    } cases[] = {
        {"fewer than five tasks", reputationtest::kTasksSql, 2003},
        {"no task table",
         "CREATE TABLE loop_task_reward (ownerId INTEGER, reputationCoin INTEGER, title TEXT);"
         "INSERT INTO loop_task_reward VALUES (2001, 30, 'Errands');",
         2001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reputationDb(c.sql);
        keys.keepOrder(3);  // 2003's two tasks stay first, its three empty places after them
        LoopTaskManager* tasks = LoopTaskManager::createInstance();
        ASSERT_TRUE(tasks->isLoopTaskOwner(c.owner));
        if (c.owner == 2003) {
            // The two real tasks must be handed in first, as the index moves on only with a
            // hand-in.
            for (int task = 0; task < 2; ++task)
                finishTask(tasks, 2003);
            EXPECT_EQ(tasks->getCurrentTaskIndex(), 2);
        }
        gametest::LogCapture log;
        LoopTaskInfo info;
        EXPECT_FALSE(tasks->getLoopTaskInfo(c.owner, info));
        EXPECT_FALSE(tasks->acceptLoopTask(c.owner));
        EXPECT_EQ(tasks->getStatus(), LOOP_TASK_NONE);
        // Asking for the info and trying to accept are two looks, each with one line naming the
        // table. The capture starts after the finished tasks, so their lines are not among them.
        ASSERT_EQ(log.lines().size(), 2u) << "one line a look";
        EXPECT_NE(log.lines()[0].find("\"loop_task\""), std::string::npos) << log.lines()[0];
        LoopTaskManager::deleteInstance();
        // The second case has one owner and uses fewer keys than were laid out, so the rest are
        // cleared.
        keys.clear();
    }
}

}  // namespace
