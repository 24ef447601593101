// The achievement chains: their progress read live from the game, receiving and moving on to the next goal
// up to the chain's end, and the saved triples.
#include "achievement/BAchievementManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "User.h"
#include "game/GameTestSupport.h"
#include "game/Pet/PetScreenTestSupport.h"
#include "level/LevelManager.h"
#include "save/SaveFile.h"

namespace {

// The packaged chains, in table order: 1 story levels, 3 monsters, 5 pets, 7 coins, 8 diamonds spent,
// 4 companions.
class BAchievementManagerTest : public pettest::PetScreenFixture {
protected:
    // The achievement and level managers are singletons, so they are deleted after each test,
    // before the base fixture takes down what it set up. Otherwise goals reached and levels
    // cleared in one test would show up as progress in the next.
    void TearDown() override {
        BAchievementManager::deleteInstance();
        LevelManager::deleteInstance();
        pettest::PetScreenFixture::TearDown();
    }
    // Replaces the manager, so the chains are built again from the tables and the save file as
    // they are at this moment. Rows or save items a test wants read must be written before this
    // call, and chain pointers taken earlier should be fetched again with chain().
    static BAchievementManager* fresh() {
        BAchievementManager::deleteInstance();
        return BAchievementManager::createInstance();
    }
    // Looks a chain up by its condition, not by its place in the list. The result is null for a
    // condition that no chain has, so tests that add a chain check it before use.
    static BAchievementInfo* chain(AchievementType type) {
        return BAchievementManager::getInstance()->getAchievementInfo(type);
    }
};

TEST_F(BAchievementManagerTest, EveryChainStartsAtItsFirstGoalInTableOrder) {
    BAchievementManager* manager = fresh();
    ASSERT_EQ(manager->getAchievementCount(), 6);
    // The order is that of the table rows, not of the condition numbers: condition 4 comes last,
    // and index 3 is the coin chain, condition 7.
    const int types[] = {1, 3, 5, 7, 8, 4};
    for (int i = 0; i < 6; ++i) {
        const BAchievementInfo* info = manager->getAchievementInfoByIndex(i);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->getDbInfo().conditionType, types[i]);
        EXPECT_EQ(info->getSubDbInfo().subId, 1);
        EXPECT_FALSE(info->isAllFinished());
    }
    EXPECT_STREQ(manager->getAchievementInfoByIndex(3)->getSubDbInfo().desc, "Hold 500 coins.");
    // With six chains the valid indices are 0 to 5. One past the end and a negative index both
    // give null, and the award query for index 6 answers false.
    EXPECT_EQ(manager->getAchievementInfoByIndex(6), nullptr);
    EXPECT_EQ(manager->getAchievementInfoByIndex(-1), nullptr);
    EXPECT_FALSE(manager->hasCanAcceptAwardAchievement(6));
    EXPECT_EQ(chain(AchievementTypeSpiritPetCard), nullptr);
}

TEST_F(BAchievementManagerTest, ProgressIsReadLiveFromTheGame) {
    fresh();
    setCoins(0);
    const struct Case {
        const char* what;
        AchievementType type;
        std::function<void()> act;
        int progress;
        int total;
    } cases[] = {
        {"a story level cleared", AchievementTypeStoryLevel,
         [] {
             // One cleared level is enough for this chain, whose first goal has a total of 1.
             LevelManager::createInstance()->getCommonLevelStory()->setConditionState(101, 0, true);
         },
         1, 1},
        {"monsters killed", AchievementTypeKillMonster,
         [] { User::getInstance()->addKillMonsterCount(3); }, 3, 2},
        {"pets owned", AchievementTypePetCount,
         [this] {
             // Two pets of the three wanted keep this goal open, so the table also covers a chain
             // that has moved but is not complete.
             addPet(3001);
             addPet(3002);
         },
         2, 3},
        {"coins held", AchievementTypeCoin, [this] { setCoins(499); }, 499, 500},
        {"diamonds spent", AchievementTypeUseDiamond,
         [this] {
             // Of 30 diamonds 12 are spent. The chain must read 12, the amount spent, and not the
             // 18 left in the box.
             setDiamonds(30);
             box->decDiamond(12, DEC_DIAMOND_BUY_ITEM);
         },
         12, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The info is fetched before the action and read again after it, without a refresh in
        // between. A value stored when the manager was made would fail here.
        const BAchievementInfo* info = chain(c.type);
        ASSERT_NE(info, nullptr);
        const int before = info->getProgressValue();
        c.act();
        EXPECT_EQ(info->getProgressValue() - before, c.progress - before);
        EXPECT_EQ(info->getProgressValue(), c.progress);
        EXPECT_EQ(info->getTotalValue(), c.total);
        // Reaching the total is enough and going past it does no harm: 3 of 2 and 12 of 10 are
        // complete, while 2 of 3 and 499 of 500 are not.
        EXPECT_EQ(info->isComplete(), c.progress >= c.total);
    }
}

TEST_F(BAchievementManagerTest, ACoinGoalHoldsOnlyWhileTheCoinsAreHeld) {
    BAchievementManager* manager = fresh();
    BAchievementInfo* coins = chain(AchievementTypeCoin);
    // Puts the chain on its second goal directly, without receiving the first award, so no payment
    // disturbs the coin count.
    coins->setSubDbInfo(2);  // 10000 coins
    setCoins(10000);
    EXPECT_TRUE(coins->isComplete());
    EXPECT_TRUE(manager->hasCanAcceptAwardAchievement(3));
    // One coin short of the goal. Completion is not remembered: both the chain and the award query
    // at index 3 turn back to false.
    setCoins(9999);
    EXPECT_FALSE(coins->isComplete());
    EXPECT_FALSE(manager->hasCanAcceptAwardAchievement(3));
}

TEST_F(BAchievementManagerTest, ReceivingPaysTheAwardAndMovesOnUntilTheClosingRow) {
    BAchievementManager* manager = fresh();
    setCoins(0);
    setDiamonds(0);
    // 60 kills satisfy all three goals of the chain at once, so the three receipts below need no
    // further kills. Each receipt still moves on by a single goal.
    User::getInstance()->addKillMonsterCount(60);
    EXPECT_TRUE(manager->hasCanAcceptAwardAchievement());
    manager->doAcceptAward(AchievementTypeKillMonster);
    EXPECT_EQ(box->getCoin(), 100);
    EXPECT_EQ(chain(AchievementTypeKillMonster)->getSubDbInfo().subId, 2);
    EXPECT_EQ(chain(AchievementTypeKillMonster)->getTotalValue(), 10);
    manager->doAcceptAward(AchievementTypeKillMonster);
    manager->doAcceptAward(AchievementTypeKillMonster);
    // The first goal paid 100 coins, so the second and third together add 300 coins and 10
    // diamonds.
    EXPECT_EQ(box->getCoin(), 400);
    EXPECT_EQ(box->getDiamond(), 10);
    const BAchievementInfo* kills = chain(AchievementTypeKillMonster);
    // Goal 4 is the closing row. Arriving there after the third receipt is what marks the chain
    // finished; no fourth receipt is needed.
    EXPECT_EQ(kills->getSubDbInfo().subId, 4);
    EXPECT_TRUE(kills->isAllFinished());
    EXPECT_FALSE(manager->hasCanAcceptAwardAchievement(1));  // complete (60 >= 0) but finished
    // Receiving moves only the chain it names; the story chain is still at its first goal.
    EXPECT_EQ(manager->getAchievementInfo(AchievementTypeStoryLevel)->getSubDbInfo().subId, 1);
}

TEST_F(BAchievementManagerTest, AChainWithoutItsClosingRowEndsAfterItsLastGoal) {
    // Adds a chain for condition 9 with a single goal and no row after it. The rows go in before
    // fresh(), as the manager reads the chains when it is made.
    gametest::makeDbRows(writablePath("data.db"),
                         "INSERT INTO bachievement VALUES (9, 'Card Collector', '', 'All cards.');"
                         "INSERT INTO bachievement_item VALUES (9, 1, 'Activate no card.', 0, 1, 90001, 50);");
    BAchievementManager* manager = fresh();
    setCoins(0);
    BAchievementInfo* cards = chain(AchievementTypeNormalPetCard);
    ASSERT_NE(cards, nullptr);
    // The goal's total is 0, so it is met with no card active.
    EXPECT_TRUE(cards->isComplete());
    // Pays the row's 50 as coins, then looks for goal 2. As there is none, the chain must end here
    // instead of staying on a goal that could be received again.
    cards->doReceiveAwards();
    EXPECT_EQ(box->getCoin(), 50);
    EXPECT_TRUE(cards->isAllFinished());
    // The added chain comes last, at index 6 of 7, and offers no further award although its goal
    // is still met.
    EXPECT_FALSE(manager->hasCanAcceptAwardAchievement(manager->getAchievementCount() - 1));
}

TEST_F(BAchievementManagerTest, TheChainsComeBackFromTheirSavedTriples) {
    BAchievementManager* manager = fresh();
    User::getInstance()->addKillMonsterCount(60);
    for (int i = 0; i < 3; ++i)
        manager->doAcceptAward(AchievementTypeKillMonster);
    manager->doAcceptAward(AchievementTypeCoin);
    SaveFile* file = SaveFile::getInstance();
    manager->doSave(file);
    // Each triple is condition, current goal and finished flag, in table order. 3#4#1 is the
    // monster chain on closing row 4 and finished; 7#2#0 is the coin chain on its second goal and
    // still running.
    EXPECT_EQ(file->getStringItem("BAchievement"), "1#1#0#3#4#1#5#1#0#7#2#0#8#1#0#4#1#0");
    // The digest is written after the last change to the items and before a new manager reads the
    // file. The edited save below keeps the same order.
    file->writeMd5();
    manager = fresh();
    EXPECT_EQ(chain(AchievementTypeKillMonster)->getSubDbInfo().subId, 4);
    EXPECT_TRUE(chain(AchievementTypeKillMonster)->isAllFinished());
    EXPECT_EQ(chain(AchievementTypeCoin)->getSubDbInfo().subId, 2);
    // Only the goal number is saved. The total of 10000 shows that the goal's row was loaded from
    // the table again.
    EXPECT_EQ(chain(AchievementTypeCoin)->getSubDbInfo().param, 10000);

    // A triple of a condition no chain has is ignored; chains the save does not name start at their first
    // goal; a tail shorter than a triple is ignored.
    file->setStringItem("BAchievement", "42#3#1#5#2#0#7#2");
    file->writeMd5();
    // Of this save only 5#2#0 takes effect: 42 matches no chain, and 7#2 lacks its flag, so the
    // coin chain starts at goal 1.
    fresh();
    EXPECT_EQ(chain(AchievementTypePetCount)->getSubDbInfo().subId, 2);
    EXPECT_STREQ(chain(AchievementTypePetCount)->getSubDbInfo().desc, "Own 6 pets.");
    EXPECT_EQ(chain(AchievementTypeCoin)->getSubDbInfo().subId, 1);
    EXPECT_EQ(chain(AchievementTypeKillMonster)->getSubDbInfo().subId, 1);
}

}  // namespace
