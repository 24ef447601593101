#pragma once

#include <array>
#include <vector>

// One row of the "scenery" table: a scenery level and the six reward items its stage holds in all.
struct SceneryDbInfo {
    static constexpr int kItemCount = 6;

    int levelId = 0;
    char title[129] = {};
    int items[kItemCount] = {};
    int counts[kItemCount] = {};
};

enum SceneryItemType {
    SCENERY_ITEM_EMPTY = 0,        // eaten
    SCENERY_ITEM_STONE = 1,
    SCENERY_ITEM_COIN = 2,         // a cloud holding 10 coins
    SCENERY_ITEM_REWARD_SHINE = 3,  // a cloud holding a reward item, with a sparkle
    SCENERY_ITEM_REWARD = 4,       // a cloud holding a reward item
};

enum SceneryBeeCostType {
    SCENERY_BEE_FREE = 0,        // 10 moves, reveals nothing
    SCENERY_BEE_DIAMOND_5 = 1,   // 18 moves, reveals the rewards within one cell of the bee
    SCENERY_BEE_DIAMOND_10 = 2,  // 35 moves, within two cells
};

// One grid cell.
struct SceneryItemInfo {
    int column = 0;  // 0 to 6
    int row = 0;     // 0 to 10
    SceneryItemType kind = SCENERY_ITEM_EMPTY;
    int itemId = 0;      // reward item, 0 for none
    bool shown = false;  // the reward is revealed by a paid bee
};

// One scenery stage: a grid of 7 columns of 11 cells covered with clouds and stones, the bee eating them and
// the counts of the stage's reward items found so far. Owned by SceneryManager.
//
// Mind the argument orders, which the screens rely on: isBeeCanMove(row, column), but
// getSceneryItemInfo(column, row) and setBeePosition(column, row).
class SceneryStageInfo final {
public:
    static constexpr int kColumns = 7;
    static constexpr int kRows = 11;
    static constexpr int kMaxRewardsPerGrid = 8;

    // A stage with nothing found and a freshly rolled grid, its free bee available.
    explicit SceneryStageInfo(const SceneryDbInfo& row);

    void initialize() { reSetStageInfo(true); }
    // Re-rolls the grid and places the bee; on a new day a free bee loses its moves and the free bee is
    // available again.
    void reSetStageInfo(bool newDay);
    // Up to eight reward items drawn from what is left to find.
    void randomReward(std::vector<int>& rewards) const;
    void randomSceneryItem();
    // False, the bee staying, when no cell can be entered.
    bool randomBeePosition();

    bool isBeeCanMove(int row, int column) const;
    // point = (row, column): one of the eight neighbours can be entered.
    bool isBeeCanMoveAround(int row, int column) const;

    int getCurMoveCount() const { return m_moveCount; }
    void addCurMoveCount(int count) { m_moveCount = count; }
    bool hasMoveCount() const { return m_moveCount > 0; }
    // Takes one move (the last one turns the bee back into the free one); false when none was left.
    bool minusMoveCount();

    int getBeeColumn() const { return m_beeColumn; }
    int getBeeRow() const { return m_beeRow; }
    void setBeePosition(int column, int row);
    int getBeeCostTpye() const { return m_costType; }
    void setBeeCostType(int type);
    int getMaxMoveCount() const;
    static int getMaxMoveCount(int costType);

    bool hasFreeMoveCount() const { return m_hasFreeBee; }
    void setHasFreeMoveCount(bool has) { m_hasFreeBee = has; }
    bool getNeedFreshScenery() const { return m_needFresh; }
    void setNeedFreshScenery(bool need) { m_needFresh = need; }

    int getCurRushReward() const { return m_curRushReward; }
    void setCurRushReward(int count) { m_curRushReward = count; }
    void minusCurRushReward();
    int getMaxRushReward() const { return m_maxRushReward; }
    void setMaxRushReward(int count) { m_maxRushReward = count; }

    // 0 past the six items; setting past them is ignored.
    int getCurInfoCount(int index) const;
    void setCurInfoCount(int index, int count);
    // One more of the item found, while its count is not reached.
    void addFindRewardsCount(int itemId);

    // Null outside the grid. The cell is shared with the screens.
    SceneryItemInfo* getSceneryItemInfo(int column, int row);
    const SceneryItemInfo* getSceneryItemInfo(int column, int row) const;
    // Copies the cell at the info's own column and row; ignored outside the grid.
    void setSceneryItem(const SceneryItemInfo& info);
    void setSceneryItemRewardId(int column, int row, int itemId);
    const SceneryDbInfo& getSceneryItemDbInfo() const { return m_row; }
    int getLevelId() const { return m_row.levelId; }

    // Clears every shown flag, then marks the enterable cells around the bee that the cost type reveals.
    void showRewards();

    bool isAllSceneryFinish() const;
    // No cell is left to eat.
    bool isSceneryAllMove() const;
    bool isItemInScenery(int itemId) const;

private:
    SceneryDbInfo m_row;
    int m_found[SceneryDbInfo::kItemCount] = {};
    int m_beeColumn = 0;
    int m_beeRow = 0;
    int m_moveCount = 0;
    bool m_hasFreeBee = true;
    bool m_needFresh = false;
    int m_curRushReward = 0;
    int m_maxRushReward = 0;
    std::array<std::array<SceneryItemInfo, kRows>, kColumns> m_grid;
    int m_costType = SCENERY_BEE_FREE;
};
