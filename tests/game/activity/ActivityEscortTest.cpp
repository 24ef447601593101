/*
 * Checks the escort activity: the route between two places, the events met on the way, the fight
 * for the hero's level, the lucky coin, the reward and the daily run count. Random results are
 * made exact by queueing the rolls in advance, so a test fixes both the range asked for and the
 * number returned. Fights and places come from small tables that the fixture adds to the activity
 * tables. The save tests write the file, destroy the activity and build a new one after moving the
 * clock, as the saved runs are read when the activity is made.
 */
#include "activity/ActivityEscort.h"

#include <gtest/gtest.h>

#include <string>

#include "game/RandomTestSupport.h"
#include "game/activity/ActivityTestSupport.h"
#include "save/SaveFile.h"

namespace {

// Fights of the level bands 0, 5 (two) and 30, and three of the eight places.
const char* const kEscortSql =
    "CREATE TABLE activity_escort(level INTEGER, map_id INTEGER, map_index INTEGER, pay_gold INTEGER);"
    "INSERT INTO activity_escort VALUES (0, 1000, 31, 5), (5, 1000, 32, 10), (5, 1000, 33, 12),"
    " (30, 1000, 34, 40);"
    "CREATE TABLE activity_escort_places(place_index INTEGER, name TEXT, icon TEXT);"
    "INSERT INTO activity_escort_places VALUES (0, 'Mossford', 'icon/place_0.png'),"
    " (1, 'Reedmoor', 'icon/place_1.png'), (7, 'Far Harbour', 'icon/place_7.png');";

// Starts every test with the escort tables in place; the last test then replaces the package to
// take them away.
class ActivityEscortTest : public activitytest::ActivityFixture {
protected:
    void SetUp() override {
        activitytest::ActivityFixture::SetUp();
        startActivities(kEscortSql);
    }
    // Sets the hero's experience to the amount at which the level begins, because the level
    // follows from the experience.
    static void heroAtLevel(int level) {
        HeroDataCenter::getInstance()->getRoleInfo().setExp(roletest::levelStart(level));
    }
};

TEST_F(ActivityEscortTest, TheRouteJoinsTwoDifferentPlaces) {
    auto escort = make<ActivityEscort>("ActivityEscort");
    // Before any draw the route already joins two different places, 0 and 7.
    EXPECT_EQ(escort->getFromPlace(), 0);
    EXPECT_EQ(escort->getToPlace(), 7);
    randomtest::ScriptedRolls rolls;
    rolls.index(8, 3);
    // With 3 as the start, a second 3 would make a route from a place to itself. It has to be
    // thrown away and another roll taken, which is why three rolls are queued for two places.
    rolls.index(8, 3);  // the same place: drawn again
    rolls.index(8, 5);
    escort->randomEscortPath();
    EXPECT_EQ(escort->getFromPlace(), 3);
    EXPECT_EQ(escort->getToPlace(), 5);
    // No roll is left over, so the repeated 3 really was drawn and rejected.
    EXPECT_EQ(rolls.pending(), 0u);

    rolls.index(2, 0);
    rolls.index(2, 1);
    EXPECT_EQ(escort->randomEscortEventType(), ActivityEscort::ESCORT_EVENT_FIGHT);
    EXPECT_EQ(escort->randomEscortEventType(), ActivityEscort::ESCORT_EVENT_LUCKY_COIN);
}

TEST_F(ActivityEscortTest, FightsComeFromTheHerosLevelBand) {
    auto escort = make<ActivityEscort>("ActivityEscort");
    EXPECT_EQ(escort->getFightInfo().mapId, 0);  // none picked yet
    struct Case {
        int heroLevel;
        int rows, pick;  // rows of the band and the roll
        int band, mapIndex, payGold;
    };
    // The band is the level rounded down to a multiple of 5 and held at 30: 7 gives 5, 3 gives 0
    // and 31 gives 30. The order of the cases matters, as the last one expects the fight picked by
    // the case before it.
    const Case cases[] = {
        {7, 2, 1, 5, 33, 12},                         // level 7: the level-5 band
        {5, 2, 0, 5, 32, 10},   {3, 1, 0, 0, 31, 5},  // one row still takes its roll
        {31, 1, 0, 30, 34, 40},                       // above 30: the level-30 band
        {12, 0, 0, 30, 34, 40},                       // band 10 has no fights: the last one stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heroLevel);
        heroAtLevel(c.heroLevel);
        // No roll is queued for an empty band, since there is nothing to choose from.
        randomtest::ScriptedRolls rolls;
        if (c.rows > 0)
            rolls.index(c.rows, c.pick);
        const ActivityEscortDbInfo& fight = escort->randomFightInfo();
        EXPECT_EQ(rolls.pending(), 0u);
        EXPECT_EQ(fight.level, c.band);
        EXPECT_EQ(fight.mapId, 1000);
        EXPECT_EQ(fight.mapIndex, c.mapIndex);
        EXPECT_EQ(fight.payGold, c.payGold);
        // The picked fight is also kept, so later reads give the same fight without a new roll.
        EXPECT_EQ(escort->getFightInfo().mapIndex, c.mapIndex);
    }
}

TEST_F(ActivityEscortTest, ALuckyCoinIsAtLeastAHundredElseAThousand) {
    auto escort = make<ActivityEscort>("ActivityEscort");
    // Rolls from 0 to 99 turn into 1000 and the others stand as they are: 99 pays 1000 but 100
    // pays 100.
    const int cases[][2] = {{0, 1000}, {99, 1000}, {100, 100}, {537, 537}, {999, 999}};
    for (const auto& c : cases) {
        randomtest::ScriptedRolls rolls;
        rolls.index(1000, c[0]);
        EXPECT_EQ(escort->randomLuckyCoin(), c[1]) << c[0];
        EXPECT_EQ(escort->getLuckyCoin(), c[1]);
    }
}

// Level 5: 2002 coins x 2 over 3 runs, 301 experience x 1.5 over 3 runs.
TEST_F(ActivityEscortTest, AFinishedRunPaysAShareOfTheDaysReference) {
    auto escort = make<ActivityEscort>("ActivityEscort");
    // 2002 x 2 / 3 = 1334.67, cut to 1334; 301 x 1.5 / 3 = 150.5, cut to 150.
    EXPECT_EQ(escort->getRewardCoin(), 1334);
    EXPECT_EQ(escort->getRewardExp(), 150);
    ActivityMainDbInfo noRuns = escort->getActivityDbInfo();
    // The runs are the divisor of the reward. With none, both rewards must be 0 instead of a
    // division by zero.
    noRuns.totalTimes = 0;
    escort->setActivityDbInfo(noRuns);
    EXPECT_EQ(escort->getRewardCoin(), 0);
    EXPECT_EQ(escort->getRewardExp(), 0);
}

TEST_F(ActivityEscortTest, TheDaysRunsComeBackOnTheSameDayOnly) {
    auto escort = make<ActivityEscort>("ActivityEscort");
    escort->increaseFinishTimes();
    escort->increaseFinishTimes();
    SaveFile* file = saveAndReopen();
    EXPECT_EQ(file->getUintItem("ActivityEscortFinishTimes"), 2u);
    EXPECT_EQ(file->getUintItem("ActivityEscortTime"), user->getInternetTime());
    // The old activity is destroyed before the new one is made, so the count can only come from
    // the save file.
    escort.reset();
    wait(600);
    escort = make<ActivityEscort>("ActivityEscort");
    EXPECT_EQ(escort->getFinishTimes(), 2);
    EXPECT_NE(escort->getDoActivityTime(), 0u);
    escort.reset();
    // A full day later the date has surely changed, and the saved count and its time are both
    // dropped.
    wait(86400);
    escort = make<ActivityEscort>("ActivityEscort");
    EXPECT_EQ(escort->getFinishTimes(), 0);
    EXPECT_EQ(escort->getDoActivityTime(), 0u);
}

TEST_F(ActivityEscortTest, PlacesAreReadByIndexAndAMissingOneIsReported) {
    ActivityEscortPlaceDbInfo place;
    // The index is the input: the caller sets it, and the load fills in the name and icon of that
    // row.
    place.placeIndex = 7;
    EXPECT_TRUE(ActivityEscortDb::loadActivityEscortPlaces(place));
    EXPECT_STREQ(place.name, "Far Harbour");
    EXPECT_STREQ(place.icon, "icon/place_7.png");

    gametest::LogCapture log;
    ActivityEscortPlaceDbInfo missing;
    missing.placeIndex = 4;
    // A missing place gives false, leaves the name empty and logs exactly one line with the index
    // asked for.
    EXPECT_FALSE(ActivityEscortDb::loadActivityEscortPlaces(missing));
    EXPECT_STREQ(missing.name, "");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("activity_escort_places has no place_index 4"), std::string::npos);
}

TEST_F(ActivityEscortTest, WithoutTheFightTableTheFightStaysAsItWas) {
    package(activitytest::activitySql() + rewardtest::storyAndLocksSql({}, {}));
    // The package now lacks the escort tables. Clearing the copied flag makes the reader take up
    // this new package.
    Db3Reader::resetCopiedFlag();
    auto escort = make<ActivityEscort>("ActivityEscort");
    gametest::LogCapture log;
    // The failed read leaves the fight at its starting values, with map 0, and reports the table
    // once.
    EXPECT_EQ(escort->randomFightInfo().mapId, 0);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("activity_escort"), std::string::npos);
}

}  // namespace
