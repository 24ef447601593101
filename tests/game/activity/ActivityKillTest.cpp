/*
 * Checks the daily activity that counts cleared challenge levels and pays experience pills after
 * the fifth. Most tests drive the activity directly: events raise its runs, onAwards pays once,
 * and reset starts the day over. The save tests rebuild it from the file on the same day and on a
 * later one. The last test goes through the manager and the game-event centre instead, where
 * unlocking the story must come before the clears and the passing of midnight clears both the runs
 * and the contribution.
 */
#include "activity/ActivityKill.h"

#include <gtest/gtest.h>

#include "GameEventCenter.h"
#include "StoryManager.h"
#include "activity/ActivityContribution.h"
#include "activity/ActivityResetEvent.h"
#include "game/activity/ActivityTestSupport.h"
#include "save/SaveFile.h"

namespace {

// Counts how often the activity reports a reset to its listener.
class Resets final : public ActivityResetEvent {
public:
    void onActivityReset() override { ++count; }
    int count = 0;
};

class ActivityKillTest : public activitytest::ActivityFixture {
protected:
    void SetUp() override {
        activitytest::ActivityFixture::SetUp();
        startActivities("");
    }
};

// The challenge's five runs need story step 2 complete; every clear counts, sweep passes included, and
// nothing past the fifth.
TEST_F(ActivityKillTest, ClearedLevelsCountOnceUnlockedUpToTheDaysRuns) {
    auto kill = make<ActivityKill>("ActivityKill");
    EXPECT_EQ(kill->getActivityAwardsState(), ACTIVITY_AWARD_WAITING);
    // A clear made while the activity is locked is lost, not saved up: the first clear after the
    // unlocking brings the count to 1.
    kill->onGameEventNotify(GameEventChallengeLevel, 201, 1);
    EXPECT_EQ(kill->getFinishTimes(), 0);  // still locked

    unlockStory();
    struct Event {
        GameEventType type;
        int param, count;
        int runs;
    };
    // The runs add up from row to row. The event type alone decides: a sweep pass with a count of
    // 0 adds one run, while a battle win with a count of 11 adds none.
    const Event events[] = {
        {GameEventChallengeLevel, 201, 1, 1}, {GameEventChallengeLevel, 0, 0, 2},  // a sweep pass
        {GameEventBattleWin, 1000, 11, 2},    {GameEventKillMonster, 40011, 1, 2},
        {GameEventChallengeLevel, 202, 1, 3}, {GameEventChallengeLevel, 202, 1, 4},
        {GameEventChallengeLevel, 202, 1, 5}, {GameEventChallengeLevel, 203, 1, 5},
    };
    for (const Event& e : events) {
        SCOPED_TRACE(std::to_string(e.type) + " " + std::to_string(e.param));
        kill->onGameEventNotify(e.type, e.param, e.count);
        EXPECT_EQ(kill->getFinishTimes(), e.runs);
        // The award opens with the fifth run, and the sixth clear leaves both the count and the
        // award as they are.
        EXPECT_EQ(kill->hasReceivableAwards(), e.runs == 5);
    }
    EXPECT_EQ(kill->getDoActivityTime(), user->getInternetTime());
}

// At level 5 the award is 301 x 1.5 = 451 experience: pills of 40002 (150 each).
TEST_F(ActivityKillTest, TheAwardIsReceivedOnceTheRunsAreDone) {
    auto kill = make<ActivityKill>("ActivityKill");
    ItemBoxCellInfo pills;
    // Fills in the kind and number of pills: 451 / 150 = 3 in whole numbers, and one more makes 4,
    // so the pills cover the full award.
    kill->getContributionExpDan(pills);
    EXPECT_EQ(pills.id, 40002u);
    EXPECT_EQ(pills.count, 4);  // 451 / 150 + 1

    // Sets the runs directly, which avoids the story lock and the events. At 4 of 5 onAwards
    // refuses and the box stays empty.
    kill->setFinishTimes(4);
    EXPECT_FALSE(kill->onAwards());
    EXPECT_EQ(box->getItemCount(40002), 0);
    kill->setFinishTimes(5);
    EXPECT_TRUE(kill->onAwards());
    EXPECT_EQ(box->getItemCount(40002), 4);
    EXPECT_EQ(kill->getActivityAwardsState(), ACTIVITY_AWARD_RECEIVED);
    EXPECT_FALSE(kill->hasReceivableAwards());
    // The second call finds the award already received, so it returns false and the box still
    // holds 4 pills.
    EXPECT_FALSE(kill->onAwards());
    EXPECT_EQ(box->getItemCount(40002), 4);

    Resets resets;
    kill->setActivityResetEvent(&resets);
    // Starts the day over: the runs and the award state go back, and the listener is told exactly
    // once.
    kill->reset();
    EXPECT_EQ(resets.count, 1);
    EXPECT_EQ(kill->getFinishTimes(), 0);
    EXPECT_EQ(kill->getActivityAwardsState(), ACTIVITY_AWARD_WAITING);
}

TEST_F(ActivityKillTest, TheDaysRunsAndAwardComeBackOnTheSameDayOnly) {
    unlockStory();
    auto kill = make<ActivityKill>("ActivityKill");
    for (int clear = 0; clear < 5; ++clear)
        kill->onGameEventNotify(GameEventChallengeLevel, 201, 1);
    kill->onAwards();
    SaveFile* file = saveAndReopen();
    // The runs come first and the award state second, so five runs with the award received are
    // saved as 5#2.
    EXPECT_EQ(file->getStringItem("ActivityKill"), "5#2");
    EXPECT_EQ(file->getUintItem("ActivityKillTime"), user->getInternetTime());
    // Destroyed before the first case, so each activity made below takes its state from the file.
    kill.reset();

    struct Case {
        double wait;
        int runs;
        ActivityAwardState state;
    };
    // The waits add up. Two hours later it is still the same day and everything is kept; a further
    // 86400 seconds reach another day, and runs and award start over.
    const Case cases[] = {{7200, 5, ACTIVITY_AWARD_RECEIVED}, {86400, 0, ACTIVITY_AWARD_WAITING}};
    for (const Case& c : cases) {
        wait(c.wait);
        kill = make<ActivityKill>("ActivityKill");
        EXPECT_EQ(kill->getFinishTimes(), c.runs);
        EXPECT_EQ(kill->getActivityAwardsState(), c.state);
        kill.reset();
    }
}

TEST_F(ActivityKillTest, ASavedListWithoutItsAwardStateKeepsTheAwardWaiting) {
    SaveFile* file = SaveFile::getInstance();
    // The time is set to today, or the list would be dropped as belonging to an earlier day and
    // its missing part would never matter.
    file->setUintItem("ActivityKillTime", user->getInternetTime());
    file->setStringItem("ActivityKill", "3");
    file->writeMd5();
    auto kill = make<ActivityKill>("ActivityKill");
    EXPECT_EQ(kill->getFinishTimes(), 3);
    EXPECT_EQ(kill->getActivityAwardsState(), ACTIVITY_AWARD_WAITING);
}

}  // namespace

namespace {

// The game's own activities through the manager: none while no internet time is known, clears counted from
// the game-event fan-out, and the day's runs gone at local midnight.
TEST_F(ActivityKillTest, TheManagerCountsClearsAndResetsThemAtMidnight) {
    // A time of 0 means that the internet time is not known, and the manager then has no
    // activities to offer even after a tick.
    user->setTestInternetTime(0);
    ActivityManager* manager = ActivityManager::createInstance();
    tickSecond(manager);
    EXPECT_EQ(manager->getActivity("ActivityKill"), nullptr);

    // Four seconds before midnight: time enough to make the activities and count two clears on the
    // old day.
    knowInternetTime(activitytest::localTime(2024, 3, 15, 23, 59, 56));
    tickSecond(manager);
    auto* kill = dynamic_cast<ActivityKill*>(manager->getActivity("ActivityKill"));
    ASSERT_NE(kill, nullptr);
    unlockStory();
    // The clears are sent to the event centre and not to the activity, so the count also proves
    // that the manager passes them on.
    GameEventCenter::onGameEventNotify(GameEventChallengeLevel, 201, 1);
    GameEventCenter::onGameEventNotify(GameEventChallengeLevel, 202, 1);
    EXPECT_EQ(kill->getFinishTimes(), 2);
    EXPECT_EQ(manager->getActivityContribution()->getAllContrubution(), 8);

    // This tick still falls on the old day and must not touch the runs. The wait and the next tick
    // then carry the clock over midnight.
    tickSecond(manager);
    EXPECT_EQ(kill->getFinishTimes(), 2);
    wait(2);
    tickSecond(manager);  // past midnight
    EXPECT_EQ(kill->getFinishTimes(), 0);
    EXPECT_EQ(kill->getActivityAwardsState(), ACTIVITY_AWARD_WAITING);
    // The day's contribution, 8 after the two clears, goes back to 0 together with the runs.
    EXPECT_EQ(manager->getActivityContribution()->getAllContrubution(), 0);
}

}  // namespace
