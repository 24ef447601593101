/*
 * Checks the bookkeeping behind the missions without any screen: which counter call moves which
 * mission, when completion pays fame, and how progress survives a save. Calls add to counters,
 * update looks once a second for completed missions and marks them received, and a separate flag
 * records that the fame was paid. The manager is made on first use and reads the save at that
 * point, so tests that prepare or reload a save delete it first. Mission ids in the table are what
 * the checks refer to throughout.
 */
#include "direct/PrizeMissionManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BItemBox.h"
#include "HeroDataCenter.h"
#include "game/RewardTestSupport.h"
#include "game/RoleTestSupport.h"
#include "save/SaveFile.h"

namespace {

// Counted missions of each kind the features feed, two with the same type and subject (5 and 6), one whose
// target is a monster role (type 4) and a live one (type 21, coins held).
const char* const kMissionSql =
    "CREATE TABLE prize_mission(id INTEGER, prize_type INTEGER, mission_type INTEGER, title TEXT, desc TEXT,"
    " param_id INTEGER, param_count TEXT, prestige INTEGER, hide_prize INTEGER);"
    "INSERT INTO prize_mission VALUES"
    " (1, 3, 3, 'Skill', 'Use skill 7', 7, '3', 10, 0),"
    " (2, 3, 4, 'Skill kill', 'Kill 4001 with 7', 7, '4001', 20, 0),"
    " (3, 2, 5, 'Hunter', 'Kill 4001', 4001, '2', 30, 0),"
    " (4, 2, 16, 'Thief', 'Steal', 0, '2', 40, 0),"
    " (5, 2, 18, 'Mugger', 'Steal from 4001', 4001, '1', 50, 1),"
    " (6, 1, 18, 'Mugger again', 'Steal from 4001', 4001, '1', 60, 0),"
    " (7, 1, 19, 'Coins', 'Steal coins', 0, '10', 70, 0),"
    " (8, 1, 20, 'Bread', 'Receive bread', 40001, '5', 80, 0),"
    " (9, 4, 26, 'Boxes', 'Open boxes', 0, '1', 90, 0),"
    " (10, 4, 21, 'Rich', 'Hold coins', 0, '1000', 100, 0);";

class PrizeMissionManagerTest : public rewardtest::RewardFixture {
protected:
    // The mission manager goes first because its live missions read the item box.
    void TearDown() override {
        PrizeMissionManager::deleteInstance();
        BItemBox::deleteInstance();
        roletest::deleteRoleTables();
        rewardtest::RewardFixture::TearDown();
    }

    // Sets up the box, role tables and hero but not the mission manager, which missions() brings
    // up on first use. That lets a test put its own values into the save before the manager reads
    // them.
    void start(const std::string& missions = kMissionSql) {
        startGame(
            roletest::batch(missions + roletest::roleExpTable() + rewardtest::storyAndLocksSql({}, {})));
        box = BItemBox::createInstance();
        roletest::createRoleTables();
        HeroDataCenter::createInstance();
    }

    static PrizeMissionManager* missions() { return PrizeMissionManager::getInstance(); }

    // Searches by table id, since the manager itself is addressed by index. An unknown id records
    // a failure and returns an empty mission, so the remaining checks still run. The reference
    // belongs to the manager and must not be kept across deleteInstance.
    static const PrizeMissionInfo& mission(unsigned id) {
        for (int i = 0; i < missions()->getPrizeCount(); ++i)
            if (missions()->getPrizeMissionInfoByIndex(i)->getDbInfo().id == id)
                return *missions()->getPrizeMissionInfoByIndex(i);
        static const PrizeMissionInfo none;
        ADD_FAILURE() << "no mission " << id;
        return none;
    }

    static int fame() { return HeroDataCenter::getInstance()->getHeroFame(); }

    BItemBox* box = nullptr;
};

TEST_F(PrizeMissionManagerTest, EachCounterFeedsTheFirstMissionOfItsKindAndSubject) {
    start();
    struct Case {
        const char* what;
        std::function<void(PrizeMissionManager&)> count;
        std::vector<std::pair<unsigned, int>> progress;  // mission id, counter after the call
    };
    // The cases share one manager and build on each other, so their order is part of the test.
    // Coins, for example, go 0 + 8 = 8, then a call with 0 adds 1 and gives 9; bread goes 3, then
    // 4, and stays at 4 for another item.
    const std::vector<Case> cases = {
        {"a skill use", [](PrizeMissionManager& m) { m.addSkillUseTimes(7); }, {{1, 1}}},
        {"another skill", [](PrizeMissionManager& m) { m.addSkillUseTimes(8); }, {{1, 1}}},
        {"a kill by the skill of another role",
         [](PrizeMissionManager& m) { m.addSkillKillOneMonster(7, 4002); },
         {{2, 0}}},
        {"a kill by the skill", [](PrizeMissionManager& m) { m.addSkillKillOneMonster(7, 4001); }, {{2, 1}}},
        {"a kill", [](PrizeMissionManager& m) { m.addKillOneMonster(4001); }, {{3, 1}}},
        {"a steal from the role: a steal and the first mission of the role only",
         [](PrizeMissionManager& m) { m.addStealPeople(4001); },
         {{4, 1}, {5, 1}, {6, 0}}},
        {"a plain steal", [](PrizeMissionManager& m) { m.addStealTimes(); }, {{4, 2}, {5, 1}}},
        {"coins stolen by the amount", [](PrizeMissionManager& m) { m.addStealCoin(8); }, {{7, 8}}},
        {"no coins count one", [](PrizeMissionManager& m) { m.addStealCoin(0); }, {{7, 9}}},
        {"items by the count", [](PrizeMissionManager& m) { m.addItemCounts(40001, 3); }, {{8, 3}}},
        {"a count of 0 counts one", [](PrizeMissionManager& m) { m.addItemCounts(40001, 0); }, {{8, 4}}},
        {"another item", [](PrizeMissionManager& m) { m.addItemCounts(40002, 5); }, {{8, 4}}},
        {"a box of any kind", [](PrizeMissionManager& m) { m.addOpenBoxCount(6); }, {{9, 1}}},
        {"kinds no mission has",
         [](PrizeMissionManager& m) {
             m.addSceneryCount();
             m.addPetReformTimes();
             m.addUseItemCount(40001, 1);
         },
         {{1, 1}, {8, 4}, {9, 1}}},
    };
    // A failed expectation does not stop the loop, so the case name and mission id are printed to
    // tell the rounds apart.
    for (const Case& c : cases) {
        c.count(*missions());
        for (const auto& [id, count] : c.progress)
            EXPECT_EQ(mission(id).getCurCompleteCount(), count) << c.what << ", mission " << id;
    }
}

// Mission 2 goes from open to complete with a single matching kill, while mission 1 takes its
// target of 3 from param_count.
TEST_F(PrizeMissionManagerTest, NeedsAndCompletion) {
    start();
    // The skill kill needs one kill whatever its param_count holds.
    EXPECT_EQ(mission(2).getNeedFinishCount(), 1);
    EXPECT_FALSE(mission(2).isComplete());
    missions()->addSkillKillOneMonster(7, 4001);
    EXPECT_TRUE(mission(2).isComplete());
    EXPECT_EQ(mission(1).getNeedFinishCount(), 3);
    EXPECT_TRUE(mission(5).isPrizeHide());
    EXPECT_FALSE(mission(6).isPrizeHide());
    // A live type reads the game state.
    box->addCoin(999, ADD_COIN_BATTLE);
    // Compared with the box's real total and not with 999, so the check does not depend on what
    // the box held at the start. Completion follows the same total against the target of 1000.
    EXPECT_EQ(mission(10).getProgressValue(), box->getCoin());
    EXPECT_EQ(mission(10).isComplete(), box->getCoin() >= 1000);
}

TEST_F(PrizeMissionManagerTest, CompletionPaysTheFameOnceAtTheNextSecond) {
    start();
    // One call feeds two kinds: the general steal mission 4 goes to 1 of 2, and mission 5 reaches
    // its target of 1.
    missions()->addStealPeople(4001);  // completes 5 (and 6 stays open)
    const int before = fame();
    missions()->update(0.5f);
    EXPECT_FALSE(mission(5).getIsReceived()) << "the check runs once a second";
    // The two steps add up, 0.5 + 0.6 = 1.1, and cross the second; the time of the first call must
    // therefore be kept.
    missions()->update(0.6f);
    EXPECT_TRUE(mission(5).getIsReceived());
    EXPECT_TRUE(mission(5).isHadAddPresite());
    EXPECT_EQ(fame(), before + 50);
    EXPECT_EQ(missions()->getCurFinishPrize(), 1);
    EXPECT_EQ(missions()->getFinishPrize(PRIZE_TYPE_SILVER), 1);
    // Missions 3, 4 and 5 are the silver ones; of these just number 5 has been received.
    EXPECT_EQ(missions()->getPrizeByType(PRIZE_TYPE_SILVER), 3);
    // Received is final and pays once.
    missions()->addStealPeople(4001);
    missions()->update(1.1f);
    // Mission 5 still takes the second steal although it was received, so 6 stays at 0. Mission 4
    // reaches 2 of 2 and adds its 40 to the 50 already paid.
    EXPECT_EQ(fame(), before + 50 + 40) << "the second steal completed 4";
    EXPECT_EQ(mission(6).getCurCompleteCount(), 0) << "only the first mission of the role counts";
    EXPECT_FALSE(missions()->isAllPrizeFinish());
}

TEST_F(PrizeMissionManagerTest, SaveKeysRoundTrip) {
    start();
    missions()->addSkillUseTimes(7);
    missions()->addSkillUseTimes(7);
    missions()->addStealPeople(4001);
    // Receives mission 5 before saving, so the saved data holds both a received mission and open
    // ones.
    missions()->update(1.1f);
    ASSERT_TRUE(mission(5).getIsReceived());
    box->addCoin(50, ADD_COIN_BATTLE);
    const int coins = box->getCoin();

    SaveFile* file = saveAndReopen();
    // The key holds the mission type first and the mission id last: 18 and 5 here.
    EXPECT_EQ(file->getUintItem("missiontype_18_hadAddPresite_5"), 1u);
    EXPECT_EQ(file->getUintItem("missiontype_3_hadAddPresite_1"), 0u);
    // Five values a mission in table order; the live type saves its live value.
    EXPECT_EQ(file->getStringItem("PrizeMission"),
              "1#3#7#2#0#2#4#7#0#0#3#5#4001#0#0#4#16#0#1#0#5#18#4001#1#1#6#18#4001#0#0#7#19#0#0#0#"
              "8#20#40001#0#0#9#26#0#0#0#10#21#0#" +
                  std::to_string(coins) + "#0");

    // Dropping the instance makes the next lookup build a new one from the reopened save; without
    // this the checks would just read the old counters in memory.
    PrizeMissionManager::deleteInstance();
    EXPECT_EQ(mission(1).getCurCompleteCount(), 2);
    EXPECT_TRUE(mission(5).getIsReceived());
    EXPECT_TRUE(mission(5).isHadAddPresite());
    EXPECT_FALSE(mission(6).getIsReceived());
    EXPECT_EQ(mission(4).getCurCompleteCount(), 1);
}

TEST_F(PrizeMissionManagerTest, SavedGroupsOfOtherMissionsAreIgnoredAndAMissingFameFlagPaysSilently) {
    start();
    // Deleted before the save is edited, so that a live manager cannot write its own progress over
    // the prepared string.
    PrizeMissionManager::deleteInstance();
    SaveFile* file = SaveFile::getInstance();
    // Mission 1 received without its fame flag; a group of a mission the table no longer has; mission 3's
    // group with another subject.
    file->setStringItem("PrizeMission", "1#3#7#3#1#99#5#4001#7#1#3#5#4002#2#1");
    file->setUintItem("missiontype_5_hadAddPresite_3", 1);
    file = saveAndReopen();
    ASSERT_TRUE(file->isValid());
    EXPECT_EQ(mission(1).getCurCompleteCount(), 3);
    EXPECT_TRUE(mission(1).getIsReceived());
    EXPECT_FALSE(mission(1).isHadAddPresite());
    EXPECT_EQ(mission(3).getCurCompleteCount(), 0);
    EXPECT_FALSE(mission(3).getIsReceived());
    EXPECT_TRUE(mission(3).isHadAddPresite()) << "the flag is read for every mission of the group's type";

    const int before = fame();
    // Mission 1 was received but not paid, so the next check makes up its 10. Mission 3 is not
    // received and adds nothing.
    missions()->update(1.1f);
    EXPECT_EQ(fame(), before + 10);
    EXPECT_TRUE(mission(1).isHadAddPresite());
    EXPECT_FALSE(missions()->getIsPlayingEffect()) << "no popup for a mission received before";
}

// An absent table must behave like an empty list: index 0 gives null, counting and ticking find
// nothing to do, and zero of zero missions counts as all finished.
TEST_F(PrizeMissionManagerTest, AMissingTableLeavesNoMissions) {
    start("");
    EXPECT_EQ(missions()->getPrizeCount(), 0);
    EXPECT_EQ(missions()->getPrizeMissionInfoByIndex(0), nullptr);
    missions()->addItemCounts(40001, 1);
    missions()->update(1.1f);
    EXPECT_TRUE(missions()->isAllPrizeFinish());
}

}  // namespace
