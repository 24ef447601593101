/*
 * Checks the scenery rules without any screen: how a grid is rolled, how finds and moves are
 * counted, what a new day resets and what a save brings back. The stages come from a small scenery
 * table, and the random generator is seeded so that runs repeat. scenery() creates the manager on
 * demand, so a test reloads by saving, deleting the instance and asking for a stage again. Stage
 * pointers belong to that instance and are fetched anew after each deletion. The day logic depends
 * on the internet time, which tests set explicitly before they tick the manager.
 */
#include "scenery/SceneryManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Db3Reader.h"
#include "base/Clock.h"
#include "game/RewardTestSupport.h"
#include "save/SaveFile.h"

namespace {

using playertest::localTime;

// Stage 10001 holds 6 + 4 reward items, stage 10002 two, stage 10003 a jewel (item 100001) and a coin card.
const char* const kScenerySql =
    "CREATE TABLE scenery(levelId INTEGER, title TEXT, item0 INTEGER, item1 INTEGER, item2 INTEGER,"
    " item3 INTEGER, item4 INTEGER, item5 INTEGER, count0 INTEGER, count1 INTEGER, count2 INTEGER,"
    " count3 INTEGER, count4 INTEGER, count5 INTEGER);"
    "INSERT INTO scenery VALUES (10001, 'Meadow', 20001, 20002, 0, 0, 0, 0, 6, 4, 0, 0, 0, 0),"
    " (10002, 'Ridge', 20003, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0),"
    " (10003, 'Lake', 100001, 20001, 100001, 0, 0, 0, 1, 1, 1, 0, 0, 0);";

// Tallies the grid by kind and, if asked, the cells that carry an item id. Along the way it checks
// that such a cell has one of the two reward kinds. Reading a kind that did not occur through the
// returned map's operator[] gives 0.
std::map<int, int> kindCounts(const SceneryStageInfo& stage, int* rewardCells = nullptr) {
    std::map<int, int> counts;
    int rewards = 0;
    for (int column = 0; column < SceneryStageInfo::kColumns; ++column)
        for (int row = 0; row < SceneryStageInfo::kRows; ++row) {
            const SceneryItemInfo* cell = stage.getSceneryItemInfo(column, row);
            ++counts[cell->kind];
            if (cell->itemId != 0) {
                ++rewards;
                EXPECT_TRUE(cell->kind == SCENERY_ITEM_REWARD_SHINE || cell->kind == SCENERY_ITEM_REWARD);
            }
        }
    if (rewardCells)
        *rewardCells = rewards;
    return counts;
}

// Overwrites one column from top index to bottom. `kinds` needs an entry for every row, eleven in
// these tests, since it is indexed without a check. Each cell is copied, changed and written back,
// and its item id is cleared so that a coin or stone does not keep the reward of the cell it
// replaces.
void setColumnKinds(SceneryStageInfo& stage, int column, const std::vector<int>& kinds) {
    for (int row = 0; row < SceneryStageInfo::kRows; ++row) {
        SceneryItemInfo cell = *stage.getSceneryItemInfo(column, row);
        cell.kind = static_cast<SceneryItemType>(kinds[static_cast<size_t>(row)]);
        cell.itemId = 0;
        stage.setSceneryItem(cell);
    }
}

class SceneryManagerTest : public rewardtest::RewardFixture {
protected:
    void SetUp() override {
        rewardtest::RewardFixture::SetUp();
        // Seeded before the game starts, so that grids and bee positions drawn from then on are
        // the same in every run.
        ox::Random::seed48(20261227);
        startGame(rewardtest::storyAndLocksSql({}, {}) + kScenerySql);
    }
    void TearDown() override {
        SceneryManager::deleteInstance();
        rewardtest::RewardFixture::TearDown();
    }

    // Returns the existing manager or creates one. After deleteInstance() the next call therefore
    // reloads the stages from the current slot.
    static SceneryManager* scenery() { return SceneryManager::createInstance(); }
    static SceneryStageInfo* stage(int level) { return scenery()->getSceneryStageInfo(level); }

    // A new account on the same slot: the internet time is not known again.
    void restart() {
        // The manager is dropped before the user is replaced, and the next scenery() call builds
        // it against the new user.
        SceneryManager::deleteInstance();
        User::deleteInstance();
        user = User::createInstance();
    }

    // Ticks one second at a time, so a re-roll wrongly repeated on a later tick would show up.
    template <class Manager>
    void tickSeconds(Manager* manager, int seconds) {
        for (int i = 0; i < seconds; ++i)
            tickSecond(manager);
    }
};

TEST_F(SceneryManagerTest, AFreshGridHoldsItsKindsAndAtMostEightRewards) {
    struct Case {
        int level;
        int rewardCells;
    };
    // 10 items left: 8 drawn; 2 or 3 left: that many, the missing reward cells are coin clouds.
    const Case cases[] = {{10001, 8}, {10002, 2}, {10003, 3}};
    for (const Case& c : cases) {
        SceneryStageInfo* s = stage(c.level);
        ASSERT_NE(s, nullptr);
        for (int roll = 0; roll < 20; ++roll) {
            // Rolls repeatedly because the numbers have to hold for every random layout, not just
            // for the first.
            s->randomSceneryItem();
            int rewards = 0;
            std::map<int, int> kinds = kindCounts(*s, &rewards);
            SCOPED_TRACE(c.level);
            EXPECT_EQ(rewards, c.rewardCells);
            EXPECT_EQ(kinds[SCENERY_ITEM_REWARD_SHINE] + kinds[SCENERY_ITEM_REWARD], c.rewardCells);
            EXPECT_EQ(kinds[SCENERY_ITEM_EMPTY], 0);
            if (c.rewardCells == 8) {
                EXPECT_EQ(kinds[SCENERY_ITEM_REWARD_SHINE], 3);
                EXPECT_EQ(kinds[SCENERY_ITEM_REWARD], 5);
                // The expected counts cover a full grid: 3 + 5 + 17 + 52 make 77 cells, with none
                // left empty.
                EXPECT_EQ(kinds[SCENERY_ITEM_STONE], 17);
                EXPECT_EQ(kinds[SCENERY_ITEM_COIN], 52);
            } else {
                // A reward cell drawn with the list empty turns into a coin cloud and places nothing, so
                // the other kinds may fall short of their numbers.
                EXPECT_LE(kinds[SCENERY_ITEM_STONE], 17);
                EXPECT_GE(kinds[SCENERY_ITEM_COIN], 52);
            }
            // A roll starts both rush counts at the number of rewards really placed, not at the
            // limit of eight.
            EXPECT_EQ(s->getCurRushReward(), c.rewardCells);
            EXPECT_EQ(s->getMaxRushReward(), c.rewardCells);
        }
    }
    SceneryStageInfo* done = stage(10002);
    // Both items of this stage are now found, so a new roll has nothing to place.
    done->setCurInfoCount(0, 2);
    EXPECT_TRUE(done->isAllSceneryFinish());
    done->randomSceneryItem();
    // Starts at -1 so that the 0 expected below must have come from kindCounts().
    int rewards = -1;
    kindCounts(*done, &rewards);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(done->getMaxRushReward(), 0);
    // One finished stage is not enough: the other two still have items to find.
    EXPECT_FALSE(scenery()->isAllSceneryFinish());
    EXPECT_EQ(scenery()->getSceneryStageInfo(10009), nullptr);
}

TEST_F(SceneryManagerTest, FoundCountsStopAtTheItemsCount) {
    SceneryStageInfo* s = stage(10003);
    // The item sits in slots 0 and 2 with a count of 1 each. Two finds fill both slots, the third
    // has nowhere to go, and an id the stage does not hold changes nothing.
    s->addFindRewardsCount(100001);
    s->addFindRewardsCount(100001);
    s->addFindRewardsCount(100001);  // both jewel slots are full
    s->addFindRewardsCount(55555);
    EXPECT_EQ(s->getCurInfoCount(0), 1);
    EXPECT_EQ(s->getCurInfoCount(2), 1);
    EXPECT_EQ(s->getCurInfoCount(1), 0);
    // Index 6 is past the last of the six slots and reads as 0.
    EXPECT_EQ(s->getCurInfoCount(6), 0);
    EXPECT_FALSE(s->isItemInScenery(0));
    std::vector<int> levels;
    scenery()->getContainJewelLevels(levels);
    // The stage is listed once per jewel slot, hence twice, and it stays listed although both
    // jewels are found.
    EXPECT_EQ(levels, (std::vector<int>{10003, 10003}));
    levels.clear();
    scenery()->getItemInScenery(levels, 20001);
    // Item 20001 is in slot 0 of the first stage and slot 1 of the third, so the slot position
    // does not matter.
    EXPECT_EQ(levels, (std::vector<int>{10001, 10003}));
}

TEST_F(SceneryManagerTest, MovesRevealsAndTheDailyReset) {
    SceneryStageInfo* s = stage(10001);
    // Every cell a coin cloud, the bee in the middle.
    for (int column = 0; column < SceneryStageInfo::kColumns; ++column)
        setColumnKinds(*s, column, std::vector<int>(11, SCENERY_ITEM_COIN));
    s->setBeePosition(3, 5);
    struct Case {
        int costType;
        int shown;
        int moves;
    };
    // A paid bee reveals a square around itself: one cell each way gives 3 x 3 = 9, two give 5 x 5
    // = 25. From the middle neither square is cut off by the edge. The reach grows from case to
    // case, so cells shown earlier lie inside the next square.
    const Case cases[] = {{SCENERY_BEE_FREE, 0, 10}, {SCENERY_BEE_DIAMOND_5, 9, 18}, {SCENERY_BEE_DIAMOND_10, 25, 35}};
    for (const Case& c : cases) {
        s->setBeeCostType(c.costType);
        s->showRewards();
        int shown = 0;
        for (int column = 0; column < SceneryStageInfo::kColumns; ++column)
            for (int row = 0; row < SceneryStageInfo::kRows; ++row)
                if (s->getSceneryItemInfo(column, row)->shown) {
                    ++shown;
                    EXPECT_LE(std::abs(column - 3), c.costType);
                    EXPECT_LE(std::abs(row - 5), c.costType);
                }
        EXPECT_EQ(shown, c.shown) << c.costType;
        EXPECT_EQ(s->getMaxMoveCount(), c.moves);
    }
    // Stones are not revealed.
    setColumnKinds(*s, 4, std::vector<int>(11, SCENERY_ITEM_STONE));
    s->setBeeCostType(SCENERY_BEE_DIAMOND_5);
    s->showRewards();
    // This cell was revealed in the loop above while it was a coin cloud, so the new reveal must
    // also leave its old mark behind.
    EXPECT_FALSE(s->getSceneryItemInfo(4, 5)->shown);
    EXPECT_TRUE(s->getSceneryItemInfo(2, 4)->shown);
    // isBeeCanMove() takes the row first and the column second, the reverse of
    // getSceneryItemInfo(). Here row 5, column 4 is a stone and row 5, column 3 a coin cloud; row
    // 11 and column -1 are off the grid.
    EXPECT_FALSE(s->isBeeCanMove(5, 4));
    EXPECT_TRUE(s->isBeeCanMove(5, 3));
    EXPECT_FALSE(s->isBeeCanMove(11, 3));
    EXPECT_FALSE(s->isBeeCanMove(5, -1));

    // The last move turns a paid bee back into the free one.
    s->addCurMoveCount(1);
    // One move goes down to zero, which also resets the cost type; with none left the next call
    // reports false.
    EXPECT_TRUE(s->minusMoveCount());
    EXPECT_EQ(s->getBeeCostTpye(), SCENERY_BEE_FREE);
    EXPECT_FALSE(s->minusMoveCount());

    // A new day takes a free bee's moves, not a paid bee's.
    s->addCurMoveCount(4);
    s->setHasFreeMoveCount(false);
    // The bee is free at this point, so its 4 moves lapse with the day and the free moves become
    // available again.
    s->reSetStageInfo(true);
    EXPECT_EQ(s->getCurMoveCount(), 0);
    EXPECT_TRUE(s->hasFreeMoveCount());
    s->setBeeCostType(SCENERY_BEE_DIAMOND_10);
    s->addCurMoveCount(7);
    s->setHasFreeMoveCount(false);
    s->reSetStageInfo(true);
    // The 7 moves were paid for, so both they and the bee's cost type outlive the day.
    EXPECT_EQ(s->getCurMoveCount(), 7);
    EXPECT_EQ(s->getBeeCostTpye(), SCENERY_BEE_DIAMOND_10);
    // A paid reset keeps the used free bee.
    s->setHasFreeMoveCount(false);
    s->reSetStageInfo(false);
    EXPECT_FALSE(s->hasFreeMoveCount());
    // The reset must leave the bee on a cell it may enter in the new grid.
    EXPECT_TRUE(s->isBeeCanMove(s->getBeeRow(), s->getBeeColumn()));

    // With nothing left to eat the bee stays.
    for (int column = 0; column < SceneryStageInfo::kColumns; ++column)
        setColumnKinds(*s, column, std::vector<int>(11, column % 2 ? SCENERY_ITEM_STONE : SCENERY_ITEM_EMPTY));
    s->setBeePosition(2, 9);
    EXPECT_TRUE(s->isSceneryAllMove());
    // Without a target the call has to return false and keep the position, here column 2, row 9.
    EXPECT_FALSE(s->randomBeePosition());
    EXPECT_EQ(s->getBeeColumn(), 2);
    EXPECT_EQ(s->getBeeRow(), 9);
    EXPECT_FALSE(s->isBeeCanMoveAround(9, 2));
}

TEST_F(SceneryManagerTest, ASaveRestoresEveryCellTheRewardsAndTheBee) {
    // The save stores the internet time as its day anchor, so the time must be known first.
    knowInternetTime(localTime(2024, 3, 15, 14, 0));
    SceneryStageInfo* s = stage(10001);
    // Rows 4 and 5 get the two reward kinds, and the next lines give them their item ids.
    setColumnKinds(*s, 2, {2, 2, 1, 0, 3, 4, 2, 2, 0, 1, 2});
    s->setSceneryItemRewardId(2, 4, 20001);
    s->setSceneryItemRewardId(2, 5, 20002);
    s->setCurInfoCount(0, 3);
    s->setCurInfoCount(1, 1);
    s->setBeePosition(2, 6);
    s->setBeeCostType(SCENERY_BEE_DIAMOND_5);
    s->addCurMoveCount(12);
    s->setHasFreeMoveCount(false);
    s->setCurRushReward(5);
    s->setMaxRushReward(8);
    std::map<std::pair<int, int>, std::pair<int, int>> cells;
    for (int column = 0; column < SceneryStageInfo::kColumns; ++column)
        for (int row = 0; row < SceneryStageInfo::kRows; ++row) {
            const SceneryItemInfo* cell = s->getSceneryItemInfo(column, row);
            cells[{column, row}] = {cell->kind, cell->itemId};
        }

    SaveFile* file = saveAndReopen();
    // Four rows are packed into one number, the first in the lowest byte. Rows 0 to 3 hold 2, 2,
    // 1, 0, which is 2 + 2 * 256 + 1 * 65536 = 66050. Rows 4 to 7 (3, 4, 2, 2) give 33686531, and
    // the remaining three (0, 1, 2) give 131328.
    EXPECT_EQ(file->getStringItem("scenery_item_position_column_2_10001"), "66050#33686531#131328");
    // One found count per slot in slot order, with zeros for the unused slots.
    EXPECT_EQ(file->getStringItem("scenery_rewards_10001"), "3#1#0#0#0#0");
    EXPECT_EQ(file->getUintItem("scenery_bee_cost_type_10001"), 1u);
    EXPECT_EQ(file->getUintItem("scenery_free_count_10001"), 12u);
    EXPECT_EQ(file->getUintItem("scenery_has_free_count_10001"), 0u);
    EXPECT_EQ(file->getUintItem("scenery_last_login_time"), user->getInternetTime());

    SceneryManager::deleteInstance();
    // The old pointer went with the deleted manager; this call builds a new one from the reopened
    // slot.
    s = stage(10001);
    for (int column = 0; column < SceneryStageInfo::kColumns; ++column)
        for (int row = 0; row < SceneryStageInfo::kRows; ++row) {
            const SceneryItemInfo* cell = s->getSceneryItemInfo(column, row);
            EXPECT_EQ(std::make_pair(static_cast<int>(cell->kind), cell->itemId), (cells[{column, row}]))
                << column << "," << row;
        }
    EXPECT_EQ(s->getCurInfoCount(0), 3);
    EXPECT_EQ(s->getCurInfoCount(1), 1);
    EXPECT_EQ(s->getBeeColumn(), 2);
    EXPECT_EQ(s->getBeeRow(), 6);
    EXPECT_EQ(s->getBeeCostTpye(), SCENERY_BEE_DIAMOND_5);
    EXPECT_EQ(s->getCurMoveCount(), 12);
    EXPECT_FALSE(s->hasFreeMoveCount());
    EXPECT_EQ(s->getCurRushReward(), 5);
    EXPECT_EQ(s->getMaxRushReward(), 8);
    // The bee stands at column 2, row 6, so row 5 is within its reach of one cell.
    EXPECT_TRUE(s->getSceneryItemInfo(2, 5)->shown);  // revealed again by the paid bee
    EXPECT_EQ(scenery()->getLastDayTime(), user->getInternetTime());

    // A bee outside the grid (a broken slot) is placed anew on a cell it may enter.
    SceneryManager::deleteInstance();
    // Only the column is spoiled; the rest of the slot stays as saved.
    file->setUintItem("scenery_bee_column_10001", 99);
    gametest::LogCapture log;
    s = stage(10001);
    EXPECT_TRUE(s->isBeeCanMove(s->getBeeRow(), s->getBeeColumn()));
    // The repair is reported once, not once per attempt or cell.
    EXPECT_EQ(log.lines().size(), 1u);
}

// The day anchor of a slot saved yesterday waits for the internet time: no re-roll and no free bee before it
// is known, and exactly one re-roll once it is.
TEST_F(SceneryManagerTest, ASaveFromAnEarlierDayRerollsOnceTheInternetTimeIsKnown) {
    knowInternetTime(localTime(2024, 3, 15, 22, 0));
    SceneryStageInfo* s = stage(10002);
    // Using the free bee and finding one of the two items gives the later checks something that a
    // re-roll would change and something it must keep.
    s->setHasFreeMoveCount(false);
    s->setCurInfoCount(0, 1);
    const int beeColumn = s->getBeeColumn();
    const int beeRow = s->getBeeRow();
    saveAndReopen();

    restart();
    // A full day passes, but the new user has no internet time, so the ticks that follow must not
    // act on it.
    wait(86400);
    s = stage(10002);
    tickSeconds(scenery(), 3);
    EXPECT_FALSE(s->hasFreeMoveCount());
    EXPECT_FALSE(s->getNeedFreshScenery());
    EXPECT_EQ(s->getBeeColumn(), beeColumn);
    EXPECT_EQ(s->getBeeRow(), beeRow);
    // A save without the internet time keeps yesterday's anchor.
    const unsigned anchor = scenery()->getLastDayTime();
    const unsigned saved = static_cast<unsigned>(localTime(2024, 3, 15, 22, 0));
    // The clock may move on a little between setting the time and saving, hence a window of five
    // seconds instead of an exact value.
    EXPECT_GE(anchor, saved);
    EXPECT_LT(anchor, saved + 5);
    SaveFile* file = saveAndReopen();
    EXPECT_EQ(file->getUintItem("scenery_last_login_time"), anchor);

    // The time is now known and lies on the next calendar day, although only eleven hours after
    // the anchor; a single tick has to notice it.
    knowInternetTime(localTime(2024, 3, 16, 9, 0));
    tickSecond(scenery());
    EXPECT_TRUE(s->hasFreeMoveCount());
    EXPECT_TRUE(s->getNeedFreshScenery());
    EXPECT_EQ(s->getCurInfoCount(0), 1);  // found items stay found
    // Both marks are put back by hand, because a second re-roll could not be seen while they were
    // still set.
    s->setHasFreeMoveCount(false);
    s->setNeedFreshScenery(false);
    tickSeconds(scenery(), 3);
    EXPECT_FALSE(s->hasFreeMoveCount());  // the same day: no second re-roll
    EXPECT_FALSE(s->getNeedFreshScenery());
}

TEST_F(SceneryManagerTest, TheFreshTimeCountsToLocalMidnight) {
    EXPECT_EQ(SceneryManager::getFreshTime(static_cast<unsigned>(localTime(2024, 3, 15, 0, 0, 0))), 86400);
    EXPECT_EQ(SceneryManager::getFreshTime(static_cast<unsigned>(localTime(2024, 3, 15, 23, 59, 59))), 1);
    // At 13:30, 48600 of the day's 86400 seconds have passed and 37800 are left. At midnight
    // itself the result is a whole day, not 0.
    EXPECT_EQ(SceneryManager::getFreshTime(static_cast<unsigned>(localTime(2024, 3, 15, 13, 30, 0))), 37800);
}

TEST_F(SceneryManagerTest, AMissingTableGivesNoStages) {
    // Replaces the package from SetUp() with one that has no scenery table; the next scenery()
    // call then loads from that.
    SceneryManager::deleteInstance();
    package(rewardtest::storyAndLocksSql({}, {}));
    Db3Reader::resetCopiedFlag();
    gametest::LogCapture log;
    EXPECT_TRUE(scenery()->getStages().empty());
    // With no stages, none is unfinished, so the question is answered with true.
    EXPECT_TRUE(scenery()->isAllSceneryFinish());
    EXPECT_FALSE(log.lines().empty());
}

}  // namespace
