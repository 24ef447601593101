/*
 * Checks how companions' intimacy points turn into levels, missions, talk lines and a quality for
 * their assister, against small tables built in memory. The fixture starts the game on those
 * tables before it creates the item box and the hero, and the manager itself is created at its
 * first use in a test. Points and the finished mission index go in through updateIntimacyItem, and
 * the other calls read their answers from that state together with the hero's level, the box and
 * the story's progress. Deleting the manager in the middle of a test makes the next access load
 * the saved values again.
 */
#include "intimacy/IntimacyManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BItemBox.h"
#include "HeroDataCenter.h"
#include "battle/Assister.h"
#include "battle/AssisterManager.h"
#include "battle/SpiritAndAssisterManager.h"
#include "game/RewardTestSupport.h"
#include "game/RoleTestSupport.h"
#include "save/SaveFile.h"

namespace {

using roletest::levelStart;

// Six levels ending at 100, 300, 600, 1000, 1500 and 2100 points; missions of role 102 at hero levels 5, 20
// and 30, one of role 103 and one of 104; three lines of role 102 said from the start and one after step 3.
std::string intimacyTables() {
    // Only role 102 gets a row in the assister table, which the quality test relies on when it
    // asks about 103. Mission items are written as id#count, and rewards as a run of such pairs:
    // '20002#2#10001#50' is two of 20002 and fifty of 10001.
    std::string sql = roletest::roleExpTable() + roletest::battleRoleSchema() + roletest::roleSchema() +
                      roletest::skillSchema() + roletest::battleRole(101, "1", 1, 1, 1, 1, 1) +
                      roletest::battleRole(102, "1", 1, 1, 1, 1, 1) + roletest::role(102, "Cizao") +
                      roletest::role(103, "Siyao") + roletest::skill(15101, 2, 5, 10);
    sql +=
        "CREATE TABLE assister(id INTEGER, battleType INTEGER, assisterType INTEGER, coin INTEGER,"
        " yuanbao INTEGER, freeTimes INTEGER, unlockStoryId INTEGER, skillForHero INTEGER, skill1 INTEGER,"
        " skill2 INTEGER, skill3 INTEGER, skill4 INTEGER, skill5 INTEGER, jewel_unlock_intimacy INTEGER);"
        "INSERT INTO assister VALUES(102, 1, 1, 0, 0, 0, 0, 15101, 15101, 0, 0, 0, 0, 3);"
        "CREATE TABLE item(id INTEGER, type INTEGER, name TEXT);"
        "INSERT INTO item VALUES(20001, 2, 'Honey'), (20002, 2, 'Reed');"
        "CREATE TABLE intimacy(level INTEGER, intimacy INTEGER, quality TEXT, intimacy_name TEXT, icon TEXT);"
        "INSERT INTO intimacy VALUES (1, 100, '1.0', 'Stranger', 'l1.png'), (2, 300, '1.2', 'Known', 'l2.png'),"
        " (3, 600, '1.4', 'Friend', 'l3.png'), (4, 1000, '1.6', 'Close', 'l4.png'),"
        " (5, 1500, '1.8', 'Dear', 'l5.png'), (6, 2100, '2.5', 'Bonded', 'l6.png');"
        "CREATE TABLE intimacy_mission(npcId INTEGER, mission_index INTEGER, level INTEGER, content_text TEXT,"
        " complete_text TEXT, mission_item TEXT, rewards TEXT, intimacy INTEGER);"
        "INSERT INTO intimacy_mission VALUES (102, 1, 5, 'Bring honey', 'Sweet', '20001#3', '20002#2#10001#50', 150),"
        " (102, 2, 20, 'Bring reeds', 'Thanks', '20002#1', '', 200),"
        " (102, 3, 30, 'More', 'Done', '20002#9', '', 300),"
        " (103, 1, 1, 'Siyao asks', 'Yes', '20001#1', '', 100),"
        " (104, 1, 1, 'Luli asks', 'Yes', '20001#1', '', 100);"
        "CREATE TABLE intimacy_talk(npcId INTEGER, storyId INTEGER, content_text TEXT);"
        "INSERT INTO intimacy_talk VALUES (102, 0, 'one'), (103, 0, 'other'), (102, 1, 'two'),"
        " (102, 0, 'three'), (102, 3, 'later');";
    // Registers "SiYaoAnimation" as a lock, so role 103 stays closed until a test calls
    // unlockStory().
    return roletest::batch(sql + rewardtest::storyAndLocksSql({}, {"SiYaoAnimation"}));
}

class IntimacyManagerTest : public rewardtest::RewardFixture {
protected:
    void SetUp() override {
        rewardtest::RewardFixture::SetUp();
        // The tables must be in place before the singletons below are created and before any test
        // touches the intimacy manager.
        startGame(intimacyTables());
        roletest::createRoleTables();
        BItemBox::createInstance();
        hero = HeroDataCenter::createInstance();
    }
    void TearDown() override {
        IntimacyManager::deleteInstance();
        AssisterManager::deleteInstance();
        SpiritAndAssisterManager::deleteInstance();
        BItemBox::deleteInstance();
        roletest::deleteRoleTables();
        rewardtest::RewardFixture::TearDown();
    }

    // Called for every access, so createInstance must hand back the living manager; a new one each
    // time would lose the points added by the call before.
    static IntimacyManager* intimacy() { return IntimacyManager::createInstance(); }
    // Sets the experience at which the level begins, so a mission's level condition can be tested
    // right on its edge, such as 19 against 20.
    void heroLevel(int level) { hero->getRoleInfo().setExp(levelStart(level)); }

    // Asks for the level by points alone, without touching any companion's stored state.
    static int levelOf(int points) {
        IntimacyDbInfo row;
        intimacy()->getCurInitmacyLevelDbInfoByIntimacy(row, points);
        return row.level;
    }

    // Returns an empty record when no mission is open, which the callers see through isEmpty().
    static IntimacyMissionDbInfo mission(unsigned roleId) {
        IntimacyMissionDbInfo m;
        intimacy()->getUnFinishMission(m, static_cast<int>(roleId));
        return m;
    }

    HeroDataCenter* hero = nullptr;
};

// A row's points are where its level ends, and that number already belongs to the next level: 99
// is level 1 and 100 is level 2. Beyond the last step the level stays 6, however many points are
// given. Asking for a level without a row gives 0.
TEST_F(IntimacyManagerTest, PointsPlaceACompanionOnItsLevelUpToTheCap) {
    const std::pair<int, int> cases[] = {{0, 1}, {99, 1}, {100, 2}, {1499, 5}, {1500, 6}, {99999, 6}};
    for (const auto& [points, level] : cases)
        EXPECT_EQ(levelOf(points), level) << points;
    EXPECT_EQ(intimacy()->getIntimacyByLevel(5), 1500);
    EXPECT_EQ(intimacy()->getIntimacyByLevel(7), 0);
    IntimacyDbInfo row;
    EXPECT_TRUE(intimacy()->getIntimacyDbInfoByLevel(6, row));
    EXPECT_FLOAT_EQ(row.quality, 2.5f);
    EXPECT_STREQ(row.icon, "l6.png");

    intimacy()->updateIntimacyItem(1400, 1, 102);
    EXPECT_EQ(intimacy()->getCurIntimacyName(102), "Dear");
    // The points are added to those stored: 1400 + 300 would be 1700, but the sum is cut to 1500,
    // where level 6 begins. The top row's own 2100 is never reached.
    intimacy()->updateIntimacyItem(300, 2, 102);
    EXPECT_EQ(intimacy()->getCurIntimacy(102), 1500u);  // the cap: the top level exactly
    EXPECT_EQ(intimacy()->getCurIntimacyName(102), "Bonded");
    // A role that is not among the companions has 0 points instead of causing an error.
    EXPECT_EQ(intimacy()->getCurIntimacy(555), 0u);
    EXPECT_EQ(IntimacyManager::getNameById(102), "Cizao");
}

// The save keys do not follow the names in the role table: 102 is called Cizao there but saves
// under "siyao", and 103 the other way round. Existing saves depend on this pairing, so swapping
// the keys would give each of the two the other's points.
TEST_F(IntimacyManagerTest, TheSixKeysSaveUnderTheirOwnNames) {
    // A slot never saved starts everyone at nothing.
    for (unsigned roleId : IntimacyManager::kRoleIds) {
        IntimacyManager::IntimacyItems item;
        ASSERT_TRUE(intimacy()->getIntimacyItem(item, roleId));
        EXPECT_EQ(item.intimacy, 0u);
        EXPECT_EQ(item.finishIndex, 0u);
    }
    intimacy()->updateIntimacyItem(120, 1, 102);
    intimacy()->updateIntimacyItem(40, 1, 103);
    intimacy()->updateIntimacyItem(7, 2, 104);
    SaveFile* file = saveAndReopen();
    EXPECT_EQ(file->getUintItem("Intimacy_siyao_intimacy"), 120u);  // role 102
    EXPECT_EQ(file->getUintItem("Intimacy_siyao_finish"), 1u);
    EXPECT_EQ(file->getUintItem("Intimacy_cizao_intimacy"), 40u);  // role 103
    EXPECT_EQ(file->getUintItem("Intimacy_luli_intimacy"), 7u);
    EXPECT_EQ(file->getUintItem("Intimacy_luli_finish"), 2u);
    // Drops the values in memory, so the checks below can only pass on what the new manager reads
    // from the reopened file.
    IntimacyManager::deleteInstance();
    EXPECT_EQ(intimacy()->getCurIntimacy(102), 120u);
    EXPECT_EQ(intimacy()->getCurIntimacy(103), 40u);
    IntimacyManager::IntimacyItems item;
    ASSERT_TRUE(intimacy()->getIntimacyItem(item, 104));
    EXPECT_EQ(item.finishIndex, 2u);
}

TEST_F(IntimacyManagerTest, MissionsFollowTheHerosLevelAndTheLock) {
    // Level 10 opens mission 1, which asks for 5, but not mission 2, which asks for 20.
    heroLevel(10);
    IntimacyMissionDbInfo first = mission(102);
    EXPECT_EQ(first.missionIndex, 1);
    EXPECT_EQ(first.missionItem, 20001u);
    EXPECT_EQ(first.missionItemCount, 3);
    EXPECT_EQ(first.rewardIds, (std::vector<unsigned>{20002, 10001}));
    EXPECT_EQ(first.rewardCounts, (std::vector<int>{2, 50}));
    EXPECT_FALSE(intimacy()->isCurMissionCanFinish(102));
    // The mission wants three of item 20001; with none in the box it was open but could not be
    // finished.
    BItemBox::getInstance()->addItem(20001, 3, true);
    EXPECT_TRUE(intimacy()->isCurMissionCanFinish(102));

    intimacy()->updateIntimacyItem(150, 1, 102);
    // Mission 1 is finished and mission 2 opens at 20, so one level short there is no mission at
    // all, though the next mission's level can still be asked for.
    heroLevel(19);
    EXPECT_TRUE(mission(102).isEmpty());
    EXPECT_FALSE(intimacy()->hasUnFinishMission(102));
    EXPECT_FALSE(intimacy()->isCurMissionCanFinish(102));
    EXPECT_EQ(intimacy()->getNextMissionLevel(102), 20);
    heroLevel(20);
    EXPECT_EQ(mission(102).missionIndex, 2);
    EXPECT_TRUE(intimacy()->hasUnFinishMission(102));
    intimacy()->updateIntimacyItem(200, 3, 102);  // the last one done
    // With no mission after index 3, the next level is reported as 0.
    EXPECT_EQ(intimacy()->getNextMissionLevel(102), 0);
    EXPECT_FALSE(intimacy()->hasUnFinishMission(102));

    // Role 103 waits for "SiYaoAnimation", whatever its table says.
    EXPECT_FALSE(mission(103).isEmpty());
    EXPECT_FALSE(intimacy()->hasUnFinishMission(103));
    EXPECT_TRUE(intimacy()->hasUnFinishMission(104));
    // 102 has nothing left: the companion with a mission and the fewest points is chosen.
    EXPECT_EQ(intimacy()->getMostNeedPromoteQualityAssistId(), 104u);
    unlockStory();
    EXPECT_TRUE(intimacy()->hasUnFinishMission(103));
    // Without these 5 points 103 and 104 would tie at 0; now 103 has the fewest. The finish index
    // stays 0, so 104 keeps its mission and is still a candidate.
    intimacy()->updateIntimacyItem(5, 0, 104);
    EXPECT_EQ(intimacy()->getMostNeedPromoteQualityAssistId(), 103u);
}

TEST_F(IntimacyManagerTest, TalkLinesComeInTurnOnceTheirStoryIsComplete) {
    // Gathers the lines of 102 whose story step is complete, in table order; getNpcTalk then walks
    // through them and starts over at the end. Only "one" and "three" belong to step 0.
    intimacy()->udpateNpcTalk(102);
    std::vector<std::string> said;
    for (int i = 0; i < 4; ++i)
        said.push_back(intimacy()->getNpcTalk(102));
    EXPECT_EQ(said, (std::vector<std::string>{"one", "three", "one", "three"}));
    // Story step 3: "two" is said, "later" with step 3 itself not yet; the cursor stays where it was.
    unlockStory();
    // The list is gathered again after the story has moved on. Four calls over two lines had
    // brought the cursor back to the first, so the new round starts with "one", and "two" takes
    // its place from the table between the others.
    intimacy()->udpateNpcTalk(102);
    said.clear();
    for (int i = 0; i < 4; ++i)
        said.push_back(intimacy()->getNpcTalk(102));
    EXPECT_EQ(said, (std::vector<std::string>{"one", "two", "three", "one"}));
    EXPECT_EQ(intimacy()->getNpcTalk(104), "");
}

TEST_F(IntimacyManagerTest, TheLevelsQualityGoesToTheAssister) {
    AssisterManager* assisters = AssisterManager::createInstance();
    // The assister has to exist before updateQuality, because the quality is handed to it.
    ASSERT_NE(assisters->getAssister(102), nullptr);
    intimacy()->updateIntimacyItem(650, 1, 102);
    intimacy()->updateQuality(102);
    // 650 points lie between 600 and 1000, which is level 4, whose quality text '1.6' is read as a
    // number.
    EXPECT_FLOAT_EQ(IntimacyManager::getQuality(102), 1.6f);
    EXPECT_FLOAT_EQ(IntimacyManager::getQuality(103), 0.0f);
    intimacy()->updateQuality(103);  // no assister: nothing
}

}  // namespace
