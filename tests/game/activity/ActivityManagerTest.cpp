/*
 * Checks how the manager builds the day's activities from database rows, hands them game events,
 * resets them at midnight and adds their runs into a meter with three awards. The fixture starts a
 * game on an SQL batch and installs a maker returning recording activities, so two shared lists
 * tell what was made and what was called, in order. Activities appear once an internet time is
 * known, so tests set the time before asking for one. Tests that need other tables repackage the
 * database before creating the manager.
 */
#include "activity/ActivityManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BItemBox.h"
#include "GameEventCenter.h"
#include "HeroDataCenter.h"
#include "TextDb.h"
#include "activity/ActivityBase.h"
#include "activity/ActivityContribution.h"
#include "activity/ActivityEscort.h"
#include "activity/ActivityKill.h"
#include "activity/ActivityPractice.h"
#include "activity/ActivityQA.h"
#include "activity/ActivityTreasureBowl.h"
#include "activity/ActivityTrust.h"
#include "activity/ActivityInfoChangeEvent.h"
#include "activity/ActivityReferenceEconomyDb.h"
#include "activity/ActivityResetEvent.h"
#include "direct/PrizeMissionManager.h"
#include "game/RewardTestSupport.h"
#include "game/activity/ActivityTestSupport.h"
#include "game/RoleTestSupport.h"
#include "save/Savable.h"
#include "save/SaveFile.h"

namespace {

using playertest::localTime;
using Calls = std::vector<std::string>;
using Award = ActivityContributionAwards;

// Kill: 5 runs of 4 points, unlocked by story step 2; escort: 3 runs of 10; the quiz has no runs; the
// commission 10 runs of 10, so the points can pass 100.
const char* const kActivitySql =
    "CREATE TABLE activity(activity_id TEXT, name TEXT, total_times INTEGER, contribution_per_time INTEGER,"
    " exp_ratio REAL, coin_ratio REAL, unlock_condition TEXT, discription TEXT, icon TEXT, award_text TEXT);"
    "INSERT INTO activity VALUES"
    " ('ActivityKill', 'Level challenge', 5, 4, 1.5, 0, '0#2', 'Clear levels', 'icon/kill.png', 'Pills'),"
    " ('ActivityEscort', 'Escort', 3, 10, 1, 2, '0', 'Guard it', 'icon/escort.png', 'Coins'),"
    " ('ActivityQA', 'Quiz', 0, 5, 0, 1, '1#0', 'Answer', 'icon/qa.png', 'Coins'),"
    " ('ActivityTrust', 'Commission', 10, 10, 1, 1, '0#1', 'Help out', 'icon/trust.png', 'Diamonds');"
    "CREATE TABLE activity_reference_economy(level INTEGER, coin INTEGER, exp INTEGER);"
    "INSERT INTO activity_reference_economy VALUES (1, 4000, 800), (5, 16100, 3200);"
    "CREATE TABLE bfood(id INTEGER, type INTEGER, effect_type INTEGER, value INTEGER);"
    "INSERT INTO bfood VALUES (40001, 4, 1, 100), (40002, 4, 1, 150), (40003, 4, 1, 500), (40005, 4, 1, "
    "300);";

// A daily activity of the test: records its events and resets.
class TestActivity final : public Savable, public ActivityBase {
public:
    // The list belongs to the fixture, so the activity must be destroyed before the fixture is;
    // TearDown deletes the manager for that.
    explicit TestActivity(Calls& calls) : m_calls(calls) {}
    // Records the call and leaves the run counters alone, so the zeros seen after a new day come
    // from the reset code around this hook.
    void doReset() override { m_calls.push_back(std::string(getActivityDbInfo().activityId) + " reset"); }
    bool hasReceivableAwards() const override { return awardWaiting; }
    void onGameEventNotify(GameEventType type, int param, int count) override {
        m_calls.push_back(std::string(getActivityDbInfo().activityId) + " " + std::to_string(type) + " " +
                          std::to_string(param) + " " + std::to_string(count));
    }
    void doSave(SaveFile*) override {}
    bool awardWaiting = false;

private:
    Calls& m_calls;
};

// One object serves both callbacks, with a counter for each. Activities and the meter are given
// its address while tests keep it on the stack, so a test detaches it before it goes out of scope.
class Listener final : public ActivityInfoChangeEvent, public ActivityResetEvent {
public:
    void onActivityInfoChange() override { ++changes; }
    void onActivityReset() override { ++resets; }
    int changes = 0;
    int resets = 0;
};

class ActivityManagerTest : public activitytest::ActivityFixture {
protected:
    // The maker is installed here, before a test first calls activities(), because the manager
    // asks it for objects when it loads the rows. The economy and item box singletons must exist
    // too, since the meter sizes its awards from the one and pays into the other.
    void SetUp() override {
        activitytest::ActivityFixture::SetUp();
        startGame(roletest::batch(std::string(kActivitySql) + roletest::roleExpTable() +
                                  rewardtest::storyAndLocksSql({}, {})));
        BItemBox::createInstance();
        ActivityReferenceEconomyDb::createInstance();
        ActivityManager::setActivityMaker(
            [this](const ActivityMainDbInfo& row) -> std::unique_ptr<ActivityBase> {
                made.push_back(row.activityId);
                return std::make_unique<TestActivity>(calls);
            });
    }
    void TearDown() override {
        // The manager goes first, because its activities hold a reference to calls. The maker is
        // cleared next: it is static state that captured this fixture and would otherwise outlive
        // it with a dangling pointer.
        ActivityManager::deleteInstance();
        ActivityManager::setActivityMaker(nullptr);
        activitytest::ActivityFixture::TearDown();
    }

    // Creates the manager on the first call and returns the same one until deleteInstance. When
    // the time is already known, that first call also makes the activities.
    static ActivityManager* activities() { return ActivityManager::createInstance(); }

    // The hero at that level.
    static void heroAtLevel(int level) {
        roletest::createRoleTables();
        HeroDataCenter::createInstance()->getRoleInfo().setExp(roletest::levelStart(level));
    }

    static ActivityBase* activity(const char* id) { return activities()->getActivity(id); }

    Calls made;
    Calls calls;
};

TEST_F(ActivityManagerTest, TheActivitiesAppearInTheFirstSecondWithAnInternetTime) {
    ActivityManager* manager = activities();
    tickSecond(manager);
    EXPECT_EQ(manager->getActivity("ActivityKill"), nullptr);
    EXPECT_EQ(manager->getActivityContribution(), nullptr);
    EXPECT_FALSE(manager->hasReceivableAwards());
    EXPECT_TRUE(made.empty());

    knowInternetTime(localTime(2024, 3, 15, 10, 0));
    tickSecond(manager);
    EXPECT_EQ(made, (Calls{"ActivityKill", "ActivityEscort", "ActivityQA", "ActivityTrust"}));
    // The list starts with one stale entry: a size of 4 rather than 5 shows that getActivities
    // replaces the content instead of appending.
    std::vector<ActivityBase*> list = {nullptr};
    manager->getActivities(list);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_STREQ(list[1]->getActivityDbInfo().activityId, "ActivityEscort");
    EXPECT_EQ(manager->getActivity("ActivityNone"), nullptr);
    EXPECT_EQ(manager->getActivity(nullptr), nullptr);
    ASSERT_NE(manager->getActivityContribution(), nullptr);
    EXPECT_EQ(manager->getActivityContribution()->getInternetTime(), manager->getDayStamp());

    const ActivityMainDbInfo& kill = activity("ActivityKill")->getActivityDbInfo();
    EXPECT_STREQ(kill.name, "Level challenge");
    EXPECT_EQ(kill.totalTimes, 5);
    EXPECT_EQ(kill.contributionPerTime, 4);
    EXPECT_FLOAT_EQ(kill.expRatio, 1.5f);
    EXPECT_EQ(kill.unlockCondition[1], 2);
    EXPECT_STREQ(kill.description, "Clear levels");
    EXPECT_STREQ(kill.icon, "icon/kill.png");
    EXPECT_STREQ(kill.awardText, "Pills");
    EXPECT_EQ(activity("ActivityEscort")->getActivityDbInfo().unlockCondition[1], 0);  // one part only

    tickSecond(manager);
    EXPECT_EQ(made.size(), 4u);  // made once
}

TEST_F(ActivityManagerTest, TheGamesActivitiesAreMadeByName) {
    ActivityManager::setActivityMaker(nullptr);
    package(std::string(kActivitySql) + rewardtest::storyAndLocksSql({}, {}) +
            "INSERT INTO activity (activity_id) VALUES ('ActivityBogus'), ('ActivityPractice'),"
            " ('ActivityTreasureBowl');");
    Db3Reader::resetCopiedFlag();
    knowInternetTime(localTime(2024, 3, 15, 10, 0));
    gametest::LogCapture log;
    ActivityManager* manager = activities();  // the time is known: made at once
    EXPECT_NE(dynamic_cast<ActivityKill*>(manager->getActivity("ActivityKill")), nullptr);
    EXPECT_NE(dynamic_cast<ActivityEscort*>(manager->getActivity("ActivityEscort")), nullptr);
    EXPECT_NE(dynamic_cast<ActivityQA*>(manager->getActivity("ActivityQA")), nullptr);
    EXPECT_NE(dynamic_cast<ActivityTrust*>(manager->getActivity("ActivityTrust")), nullptr);
    EXPECT_NE(dynamic_cast<ActivityPractice*>(manager->getActivity("ActivityPractice")), nullptr);
    EXPECT_NE(dynamic_cast<ActivityTreasureBowl*>(manager->getActivity("ActivityTreasureBowl")), nullptr);
    EXPECT_EQ(manager->getActivity("ActivityBogus"), nullptr);
    std::vector<ActivityBase*> list;
    manager->getActivities(list);
    // Seven rows are in the table, four from the batch and three added; the bogus id is logged and
    // skipped, which leaves six.
    EXPECT_EQ(list.size(), 6u);
    EXPECT_TRUE(roletest::anyContains(log.lines(), "\"ActivityBogus\" names no activity"));
    EXPECT_NE(manager->getActivityContribution(), nullptr);
    EXPECT_EQ(manager->getActivityContribution()->getAllContrubution(), 0);
}

// The manager must exist before the event is sent, though the test itself does not register it
// with the event center. The 4 in the expected lines is the number of GameEventChallengeLevel.
TEST_F(ActivityManagerTest, GameEventsReachEveryActivityInTableOrder) {
    knowInternetTime(localTime(2024, 3, 15, 10, 0));
    activities();
    GameEventCenter::onGameEventNotify(GameEventChallengeLevel, 201, 1);
    EXPECT_EQ(calls, (Calls{"ActivityKill 4 201 1", "ActivityEscort 4 201 1", "ActivityQA 4 201 1",
                            "ActivityTrust 4 201 1"}));
}

TEST_F(ActivityManagerTest, RunsCountUpToTheDaysTimes) {
    knowInternetTime(localTime(2024, 3, 15, 10, 0));
    ActivityBase* kill = activity("ActivityKill");
    EXPECT_FALSE(kill->isMissionUnlock());
    unlockStory();
    EXPECT_TRUE(kill->isMissionUnlock());
    EXPECT_TRUE(activity("ActivityEscort")->isMissionUnlock());  // story 0

    wait(60);
    // Seven tries against 5 a day: the count stops at 5, and the points at 5 x 4 = 20.
    for (int run = 1; run <= 7; ++run)
        kill->increaseFinishTimes();
    EXPECT_EQ(kill->getFinishTimes(), 5);
    EXPECT_EQ(kill->getDoActivityTime(), user->getInternetTime());
    EXPECT_TRUE(kill->isMissionComplete());
    EXPECT_EQ(kill->getContribution(), 20);
    // With total_times 0 a count of 0 already reaches the limit, so such an activity is complete
    // from the start and adds no points.
    EXPECT_TRUE(activity("ActivityQA")->isMissionComplete());  // no runs a day
    EXPECT_EQ(activity("ActivityQA")->getContribution(), 0);

    Listener listener;
    kill->setActivityResetEvent(&listener);
    kill->fireActivityResetEvent();
    EXPECT_EQ(listener.resets, 1);
    kill->setActivityInfoChangeEvent(&listener);
    // Clears the change listener on the activities in one call. The reset listener is a separate
    // pointer and is detached by hand below, before the local goes away.
    activities()->setAllActivityInfoChangeEventNULL();
    EXPECT_EQ(kill->getActivityInfoChangeEvent(), nullptr);
    kill->setActivityResetEvent(nullptr);
}

TEST_F(ActivityManagerTest, TheMeterUnlocksItsThreeAwardsOnceADay) {
    heroAtLevel(5);
    knowInternetTime(localTime(2024, 3, 15, 10, 0));
    ActivityContribution* meter = activities()->getActivityContribution();
    ActivityBase* trust = activity("ActivityTrust");
    ActivityBase* escort = activity("ActivityEscort");
    EXPECT_EQ(meter->getVipContributionAwardsCount(ACTIVITY_CONTRIBUTION_AWARD_0), 1);
    // An eighth of the level 5 row sets the size: 3200 / 8 = 400 experience, and 400 / 150 = 2
    // plus one makes 3 pills; 16100 / 8 = 2012 coins, rounded up to 3 diamonds at 1000 coins each.
    EXPECT_EQ(meter->getVipContributionAwardsCount(ACTIVITY_CONTRIBUTION_AWARD_1), 3);  // 400 exp: 40002 x 3
    EXPECT_EQ(meter->getVipContributionAwardsCount(ACTIVITY_CONTRIBUTION_AWARD_2), 3);  // 2012 coins
    EXPECT_EQ(meter->getVipContributionAwardsCount(static_cast<Award>(3)), 0);

    struct Step {
        int trustRuns;
        int total;
        bool open[3];
    };
    // The commission pays 10 points a run, so runs x 10 is the total: 10 opens nothing, 20 the
    // first award, 50 the second and 100 the third. Earlier awards stay open as the total grows.
    const Step steps[] = {
        {1, 10, {false, false, false}},
        {2, 20, {true, false, false}},
        {5, 50, {true, true, false}},
        {10, 100, {true, true, true}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.total);
        trust->setFinishTimes(s.trustRuns);
        EXPECT_EQ(meter->getAllContrubution(), s.total);
        for (int a = 0; a < 3; ++a)
            EXPECT_EQ(meter->isContributionEnoughToAwards(static_cast<Award>(a)), s.open[a]) << a;
        EXPECT_EQ(meter->hasReceivableAwards(), s.open[0]);
    }
    escort->setFinishTimes(3);
    EXPECT_EQ(meter->getAllContrubution(), 100);  // 130 points, capped
    // The recording activities report no award here, so this true comes from the meter, which the
    // manager asks as well.
    EXPECT_TRUE(activities()->hasReceivableAwards());

    BItemBox* box = BItemBox::getInstance();
    EXPECT_TRUE(meter->doContributionAwards(ACTIVITY_CONTRIBUTION_AWARD_0));
    EXPECT_TRUE(meter->doContributionAwards(ACTIVITY_CONTRIBUTION_AWARD_1));
    EXPECT_TRUE(meter->doContributionAwards(ACTIVITY_CONTRIBUTION_AWARD_2));
    EXPECT_FALSE(meter->doContributionAwards(ACTIVITY_CONTRIBUTION_AWARD_0));  // once a day
    EXPECT_FALSE(meter->doContributionAwards(static_cast<Award>(7)));
    EXPECT_EQ(box->getItemCount(40005), 1);
    EXPECT_EQ(box->getItemCount(40002), 3);
    EXPECT_EQ(box->getDiamond(), 3);
    EXPECT_FALSE(meter->hasReceivableAwards());
    EXPECT_FALSE(meter->getIsAwardsCanAccepted(ACTIVITY_CONTRIBUTION_AWARD_1));

    // The same day after a restart the awards stay taken; the next day's load opens them again.
    SaveFile* file = saveAndReopen();
    EXPECT_EQ(file->getStringItem("ActivityMain"), "0#0#0");
    // The manager is deleted before the clock moves, so the day is judged by the load and not by a
    // running tick. The meter pointer taken above is invalid from here on.
    ActivityManager::deleteInstance();
    wait(3600);
    EXPECT_FALSE(
        activities()->getActivityContribution()->getIsAwardsCanAccepted(ACTIVITY_CONTRIBUTION_AWARD_0));
    // It is 11:00 here, so 86400 seconds more lands on the next date and the load drops the taken
    // flags.
    ActivityManager::deleteInstance();
    wait(86400);
    EXPECT_TRUE(
        activities()->getActivityContribution()->getIsAwardsCanAccepted(ACTIVITY_CONTRIBUTION_AWARD_0));
}

TEST_F(ActivityManagerTest, ANewDayResetsEveryActivityAndTheMeter) {
    // Two seconds before midnight: the first tick reaches 23:59:59 and changes nothing, the second
    // reaches the new day.
    knowInternetTime(localTime(2024, 3, 15, 23, 59, 58));
    ActivityManager* manager = activities();
    ActivityBase* kill = activity("ActivityKill");
    kill->setFinishTimes(5);
    kill->setDoActivityTime(user->getInternetTime());
    kill->setActivityAwardsState(ACTIVITY_AWARD_RECEIVED);
    ActivityContribution* meter = manager->getActivityContribution();
    meter->setIsAwardsCanAccepted(ACTIVITY_CONTRIBUTION_AWARD_0, false);
    Listener listener;
    meter->setActivityInfoChangeEvent(&listener);
    tickSecond(manager);
    EXPECT_TRUE(calls.empty());

    tickSecond(manager);  // past midnight
    EXPECT_EQ(calls, (Calls{"ActivityKill reset", "ActivityEscort reset", "ActivityQA reset",
                            "ActivityTrust reset"}));
    // The recording class's doReset touches none of these, so the base reset clears runs, run time
    // and award state itself.
    EXPECT_EQ(kill->getFinishTimes(), 0);
    EXPECT_EQ(kill->getDoActivityTime(), 0u);
    EXPECT_EQ(kill->getActivityAwardsState(), ACTIVITY_AWARD_NONE);
    EXPECT_TRUE(meter->getIsAwardsCanAccepted(ACTIVITY_CONTRIBUTION_AWARD_0));
    EXPECT_EQ(meter->getInternetTime(), user->getInternetTime());
    EXPECT_EQ(listener.changes, 1);
    // The stamp moves to the new day, and that keeps the five ticks below from resetting again.
    EXPECT_EQ(manager->getDayStamp(), user->getInternetTime());

    calls.clear();
    for (int s = 0; s < 5; ++s)
        tickSecond(manager);
    EXPECT_TRUE(calls.empty());  // once a day
    meter->setActivityInfoChangeEvent(nullptr);
}

TEST_F(ActivityManagerTest, AnActivityWithAnAwardWaitingIsReceivable) {
    knowInternetTime(localTime(2024, 3, 15, 10, 0));
    EXPECT_FALSE(activities()->hasReceivableAwards());
    static_cast<TestActivity*>(activity("ActivityQA"))->awardWaiting = true;
    EXPECT_TRUE(activities()->hasReceivableAwards());
}

TEST_F(ActivityManagerTest, TheReferenceEconomyScalesToTheHerosLevel) {
    const ActivityReferenceEconomyDb* economy = ActivityReferenceEconomyDb::getInstance();
    EXPECT_EQ(economy->getMaxLevel(), 0);  // no hero
    EXPECT_EQ(economy->getCoinByMaxPlayerLevel(), 0);
    heroAtLevel(5);
    EXPECT_EQ(economy->getMaxLevel(), 5);
    EXPECT_EQ(economy->getCoinByMaxPlayerLevel(), 16100);
    EXPECT_EQ(economy->getExpByMaxPlayerLevel(), 3200);
    EXPECT_EQ(economy->getExpByPlayerLevel(1), 800);
    // The table has rows for levels 1 and 5; level 2 between them gives 0 and is not interpolated.
    EXPECT_EQ(economy->getCoinByPlayerLevel(2), 0);

    // One diamond per started 1000 coins: 1000 gives 1, 1001 gives 2, 2500 gives 3, and 0 gives
    // none.
    const int coins[][2] = {{0, 0}, {1, 1}, {999, 1}, {1000, 1}, {1001, 2}, {2500, 3}};
    for (const auto& c : coins)
        EXPECT_EQ(ActivityReferenceEconomyDb::getDiamondByCoin(c[0]), c[1]) << c[0];

    struct Case {
        int exp;
        unsigned pill;
        int count;
    };
    // The pill is the largest of 100, 150 and 500 that fits into the experience, and the count is
    // the quotient plus one: 499 / 150 = 3, so 4 pills of 40002. Below 100, and for a negative
    // amount, it is one 40001. The 300 pill 40005 is not chosen, even for 499.
    const Case pills[] = {{0, 40001, 1},   {99, 40001, 1},  {100, 40001, 2}, {149, 40001, 2},
                          {150, 40002, 2}, {499, 40002, 4}, {500, 40003, 2}, {-400, 40001, 1}};
    for (const Case& c : pills) {
        SCOPED_TRACE(c.exp);
        ItemBoxCellInfo out;
        ActivityReferenceEconomyDb::getExpDanInfoByExp(c.exp, out);
        EXPECT_EQ(out.id, c.pill);
        EXPECT_EQ(out.count, c.count);
    }
}

// Without a reference row every scaled award is nothing: no diamonds and a single pill.
TEST_F(ActivityManagerTest, WithoutAReferenceRowTheScaledAwardsAreNothing) {
    // Level 3 has no row, so experience and coins are 0: that gives one 40001 pill, the smallest
    // count, and no diamonds.
    heroAtLevel(3);
    knowInternetTime(localTime(2024, 3, 15, 10, 0));
    ActivityContribution* meter = activities()->getActivityContribution();
    activity("ActivityTrust")->setFinishTimes(10);
    ItemBoxCellInfo pills;
    meter->getContributionExpDan(pills);
    EXPECT_EQ(pills.id, 40001u);
    EXPECT_EQ(pills.count, 1);
    EXPECT_EQ(meter->getContributionYuanBao(), 0);
    EXPECT_TRUE(meter->doContributionAwards(ACTIVITY_CONTRIBUTION_AWARD_2));
    EXPECT_EQ(BItemBox::getInstance()->getDiamond(), 0);
}

TEST_F(ActivityManagerTest, MissingTablesGiveNoActivitiesAndNoEconomy) {
    package(rewardtest::storyAndLocksSql({}, {}));
    Db3Reader::resetCopiedFlag();
    // SetUp already loaded the economy, so it has to be dropped for createInstance to read the new
    // package.
    ActivityReferenceEconomyDb::deleteInstance();
    knowInternetTime(localTime(2024, 3, 15, 10, 0));
    gametest::LogCapture log;
    EXPECT_TRUE(ActivityReferenceEconomyDb::createInstance()->getRows().empty());
    std::vector<ActivityBase*> list;
    activities()->getActivities(list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_FALSE(activities()->hasReceivableAwards());
}

}  // namespace
