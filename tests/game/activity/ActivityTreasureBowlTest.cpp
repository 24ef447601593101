/*
 * Drives the treasure bowl activity directly, without a screen: what the opened bowls pay, when an
 * award still waits, and what the save brings back. Each test makes its own activity over the
 * tables that SetUp loads. The payout is computed when asked for, from the hero's level, the row's
 * ratio and the bowls marked open. The saved marks count for the day they were saved on.
 */
#include "activity/ActivityTreasureBowl.h"

#include <gtest/gtest.h>

#include "activity/ActivityResetEvent.h"
#include "game/activity/ActivityTestSupport.h"
#include "save/SaveFile.h"

namespace {

class Resets final : public ActivityResetEvent {
public:
    void onActivityReset() override { ++count; }
    int count = 0;
};

class ActivityTreasureBowlTest : public activitytest::ActivityFixture {
protected:
    void SetUp() override {
        activitytest::ActivityFixture::SetUp();
        startActivities("");
    }
};

// The bowls share the day's reference coins times 3, cut to a multiple of 5.
TEST_F(ActivityTreasureBowlTest, EachBowlGivesAFifthOfTheDaysBowlCoins) {
    auto bowl = make<ActivityTreasureBowl>("ActivityTreasureBowl");
    struct Case {
        int heroLevel;
        float coinRatio;
        int total;
        int twoOpened;
    };
    const Case cases[] = {
        {5, 3, 6005, 2402},  // 6006
        {7, 3, 8400, 3360},  // 8403
        {5, 0.002f, 0, 0},   // 4 coins: nothing per bowl
        {3, 3, 0, 0},        // no reference row
    };
    // With two of the five bowls open, the received sum is two fifths of the total: 6005 / 5 =
    // 1201, times 2 is 2402.
    bowl->setTreasureBowLState(1, true);
    bowl->setTreasureBowLState(4, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        // One bowl object serves all cases, so a total remembered from an earlier level or row
        // would fail here.
        HeroDataCenter::getInstance()->getRoleInfo().setExp(roletest::levelStart(c.heroLevel));
        ActivityMainDbInfo row = bowl->getActivityDbInfo();
        row.coinRatio = c.coinRatio;
        bowl->setActivityDbInfo(row);
        EXPECT_EQ(bowl->getTotalBowlCoin(), c.total);
        EXPECT_EQ(bowl->getReceivedCoin(), c.twoOpened);
    }
}

TEST_F(ActivityTreasureBowlTest, AnAwardWaitsWhileABowlIsClosed) {
    auto bowl = make<ActivityTreasureBowl>("ActivityTreasureBowl");
    EXPECT_TRUE(bowl->hasReceivableAwards());
    for (int b = 0; b < ActivityTreasureBowl::kBowlCount; ++b) {
        EXPECT_FALSE(bowl->getTreasureBowLState(b));
        bowl->setTreasureBowLState(b, true);
        EXPECT_TRUE(bowl->getTreasureBowLState(b));
        EXPECT_EQ(bowl->hasReceivableAwards(), b < ActivityTreasureBowl::kBowlCount - 1);
    }
    // Indexes outside 0 to 4 are ignored; had either call closed a bowl, the received sum would
    // fall below the total.
    bowl->setTreasureBowLState(5, false);
    bowl->setTreasureBowLState(-1, false);
    EXPECT_FALSE(bowl->getTreasureBowLState(5));
    EXPECT_EQ(bowl->getReceivedCoin(), bowl->getTotalBowlCoin());

    Resets resets;
    bowl->setActivityResetEvent(&resets);
    bowl->reset();
    EXPECT_EQ(resets.count, 1);
    EXPECT_EQ(bowl->getReceivedCoin(), 0);
    EXPECT_TRUE(bowl->hasReceivableAwards());
}

TEST_F(ActivityTreasureBowlTest, OpenedBowlsComeBackOnTheSameDayOnly) {
    auto bowl = make<ActivityTreasureBowl>("ActivityTreasureBowl");
    bowl->setTreasureBowLState(0, true);
    bowl->setTreasureBowLState(3, true);
    bowl->increaseFinishTimes();
    bowl->increaseFinishTimes();
    SaveFile* file = saveAndReopen();
    EXPECT_EQ(file->getStringItem("ActivityTreasureBowlState"), "1#0#0#1#0");
    EXPECT_EQ(file->getUintItem("ActivityTreasureBowlFinishTimes"), 2u);
    EXPECT_EQ(file->getUintItem("ActivityTreasureBowlSaveTime"), user->getInternetTime());
    // This resets the unique_ptr and so destroys the activity; the day's reset is bowl->reset().
    bowl.reset();

    wait(60);
    bowl = make<ActivityTreasureBowl>("ActivityTreasureBowl");
    EXPECT_TRUE(bowl->getTreasureBowLState(3));
    EXPECT_FALSE(bowl->getTreasureBowLState(1));
    EXPECT_EQ(bowl->getFinishTimes(), 2);
    bowl.reset();

    // A full day later the saved marks and run count are no longer taken over.
    wait(86400);
    bowl = make<ActivityTreasureBowl>("ActivityTreasureBowl");
    EXPECT_FALSE(bowl->getTreasureBowLState(3));
    EXPECT_EQ(bowl->getFinishTimes(), 0);
}

}  // namespace
