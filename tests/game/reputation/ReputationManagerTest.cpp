/*
 * Checks how reputation coins are spent, earned and kept in the save slot. The fixture starts a
 * game and builds reputation.db, from which finishLoopTasks takes an owner's payment. A manager
 * reads its coins from the slot when it is created, so a test that wants a given amount writes the
 * slot first and then makes a new manager. Deleting the manager and creating it again is also how
 * the tests show that the coins come from the save and not from memory.
 */
#include "reputation/ReputationManager.h"

#include <gtest/gtest.h>

#include <string>

#include "game/RewardTestSupport.h"
#include "game/reputation/ReputationTestSupport.h"
#include "save/SaveFile.h"

namespace {

class ReputationManagerTest : public rewardtest::RewardFixture {
protected:
    void SetUp() override {
        rewardtest::RewardFixture::SetUp();
        startGame(rewardtest::storyAndLocksSql({}, {}));
        gametest::makeDb(packagePath("reputation.db"), reputationtest::kTasksSql);
    }
    void TearDown() override {
        // The manager is a singleton, so it is deleted here to keep its coins out of the next
        // test.
        ReputationManager::deleteInstance();
        rewardtest::RewardFixture::TearDown();
    }

    // A manager over a slot saved with these coins.
    static ReputationManager* holding(unsigned coins) {
        // Any earlier manager is deleted first, since its coins were read from the old slot value.
        // Pointers returned by former calls are dead after this.
        ReputationManager::deleteInstance();
        SaveFile* file = SaveFile::getInstance();
        file->setUintItem("ReputationCoin", coins);
        file->writeMd5();
        return ReputationManager::createInstance();
    }
};

TEST_F(ReputationManagerTest, SpendingTakesThePriceOrEverythingWhenItIsNotBelowTheCoins) {
    // Covers both sides of the boundary. For 30 less 31 a plain unsigned subtraction would wrap to
    // 4294967295, and the row expects 0. The 4000000000 row lies above the signed 32-bit maximum,
    // so it would expose a signed count.
    const struct Case {
        unsigned held, spent, left;
    } cases[] = {
        {30, 10, 20},
        {30, 29, 1},
        {30, 30, 0},
        {30, 31, 0},
        {0, 5, 0},
        {7, 0, 7},
        {4000000000u, 1, 3999999999u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.held) + " less " + std::to_string(c.spent));
        ReputationManager* reputation = holding(c.held);
        ASSERT_EQ(reputation->getReputationCoin(), c.held);
        reputation->decReputatinCoin(c.spent);
        EXPECT_EQ(reputation->getReputationCoin(), c.left);
    }
}

TEST_F(ReputationManagerTest, AFinishedOwnerPaysItsRewardRowAndAnUnknownOneNothingWithOneLine) {
    ReputationManager* reputation = ReputationManager::createInstance();
    EXPECT_EQ(reputation->getReputationCoin(), 0u) << "a new game holds none";
    reputation->finishLoopTasks(2002);
    reputation->finishLoopTasks(2001);
    // Payments add up: 50 for owner 2002 and 30 for owner 2001.
    EXPECT_EQ(reputation->getReputationCoin(), 80u);
    for (int owner : {2999, 0, -3}) {
        // A fresh capture for each owner makes the count of one line apply to that call alone.
        gametest::LogCapture log;
        reputation->finishLoopTasks(owner);
        EXPECT_EQ(reputation->getReputationCoin(), 80u);
        ASSERT_EQ(log.lines().size(), 1u) << owner;
        EXPECT_NE(log.lines()[0].find("\"loop_task_reward\""), std::string::npos) << log.lines()[0];
    }
    // A payment below 0 pays nothing.
    gametest::makeDbRows(packagePath("reputation.db"),
                         "INSERT INTO loop_task_reward VALUES (2099, -5, 'Broken');");
    // The row was added after the manager had already read this database, so the flag is reset
    // before the next lookup.
    Db3Reader::resetCopiedFlag();
    gametest::LogCapture log;
    reputation->finishLoopTasks(2099);
    // Taken as unsigned, -5 would be 4294967291, and adding it to 80 would wrap to 75.
    EXPECT_EQ(reputation->getReputationCoin(), 80u);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("-5"), std::string::npos) << log.lines()[0];
    // The coins never wrap round.
    reputation = holding(4294967290u);
    reputation->finishLoopTasks(2001);
    // Adding 30 to 4294967290 would wrap to 24; the count stops at the largest 32-bit value
    // instead.
    EXPECT_EQ(reputation->getReputationCoin(), 4294967295u);
}

TEST_F(ReputationManagerTest, TheCoinsGoWithTheSlot) {
    ReputationManager::createInstance()->finishLoopTasks(2002);
    SaveFile* file = saveAndReopen();
    EXPECT_EQ(file->getUintItem("ReputationCoin"), 50u);
    // Without this the second createInstance() could hand back the manager that still has the
    // coins in memory.
    ReputationManager::deleteInstance();
    EXPECT_EQ(ReputationManager::createInstance()->getReputationCoin(), 50u);
}

}  // namespace
