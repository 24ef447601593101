/*
 * Rolls and keeps one stage: the grid, the bee's position and moves, and the tally of reward items
 * found. A roll draws rewards from what the tally still lacks, scatters them with stones and coins
 * over the grid, then puts the bee on a cell it can enter. Movement, reveal and cleared-grid
 * checks share one rule: a cell can be entered when its kind ranks above stone. Eating is not a
 * single call here; the caller updates the cell, the moves and the tally separately.
 */
#include "scenery/SceneryStageInfo.h"

#include <algorithm>

#include "Helper.h"

namespace {

// How many cells of each kind a grid holds: 77 in all.
constexpr int kShineCells = 3;
// With the 3 shine cells this makes 8, equal to kMaxRewardsPerGrid, so a full draw of rewards
// fills every reward cell.
constexpr int kRewardCells = 5;
constexpr int kStoneCells = 17;
constexpr int kCoinCells = 52;

// Indexed by SceneryBeeCostType, so the order must follow that enum.
constexpr int kMoveCounts[] = {10, 18, 35};

}  // namespace

SceneryStageInfo::SceneryStageInfo(const SceneryDbInfo& row) : m_row(row) {
    // Coordinates are written once, before the first roll: later rolls change only kind, itemId
    // and shown, and randomBeePosition reads the column and row back from the cell it picks.
    for (int column = 0; column < kColumns; ++column)
        for (int r = 0; r < kRows; ++r) {
            SceneryItemInfo& cell = m_grid[column][r];
            cell.column = column;
            cell.row = r;
        }
    initialize();
}

void SceneryStageInfo::reSetStageInfo(bool newDay) {
    // The grid comes first because randomBeePosition chooses among the cells just rolled.
    randomSceneryItem();
    // Only a free bee loses its moves on a new day. A paid bee with 12 moves left keeps both the
    // moves and its cost type, while a paid type without moves falls back to free below.
    if (newDay && m_costType == SCENERY_BEE_FREE)
        m_moveCount = 0;
    if (m_moveCount <= 0)
        m_costType = SCENERY_BEE_FREE;
    randomBeePosition();
    if (newDay)
        m_hasFreeBee = true;
}

void SceneryStageInfo::randomReward(std::vector<int>& rewards) const {
    int remaining[SceneryDbInfo::kItemCount];
    int total = 0;
    for (int i = 0; i < SceneryDbInfo::kItemCount; ++i) {
        // Clamped because setCurInfoCount accepts a count above the needed one, and a negative
        // remainder would upset the total.
        remaining[i] = std::max(0, m_row.counts[i] - m_found[i]);
        total += remaining[i];
    }
    for (int draw = 0; draw < kMaxRewardsPerGrid && total > 0; ++draw) {
        // Draws without replacement, each item weighted by its remaining count. With remaining {2,
        // 0, 3, 0, 0, 0} the total is 5; index 3 passes the first slot as 1, passes the empty
        // second, and lands in the third.
        int index = Helper::randomIndex(total);
        for (int i = 0; i < SceneryDbInfo::kItemCount; ++i) {
            if (index >= remaining[i]) {
                index -= remaining[i];
                continue;
            }
            rewards.push_back(m_row.items[i]);
            --remaining[i];
            --total;
            break;
        }
    }
}

void SceneryStageInfo::randomSceneryItem() {
    std::vector<int> rewards;
    randomReward(rewards);
    size_t nextReward = 0;
    // Still to place, in the order of the draw's ranges.
    const SceneryItemType kinds[] = {SCENERY_ITEM_REWARD_SHINE, SCENERY_ITEM_REWARD, SCENERY_ITEM_STONE,
                                     SCENERY_ITEM_COIN};
    int toPlace[] = {kShineCells, kRewardCells, kStoneCells, kCoinCells};
    int rewardCells = 0;
    for (int column = 0; column < kColumns; ++column)
        for (int row = 0; row < kRows; ++row) {
            SceneryItemInfo& cell = m_grid[column][row];
            cell.itemId = 0;
            cell.shown = false;
            // The sum cannot reach zero here: it starts at 77, one per cell, and drops by at most
            // one for each cell filled.
            int index = Helper::randomIndex(toPlace[0] + toPlace[1] + toPlace[2] + toPlace[3]);
            int k = 0;
            // Stops at the last kind, so coins take whatever index is left over.
            while (k < 3 && index >= toPlace[k]) {
                index -= toPlace[k];
                ++k;
            }
            if (kinds[k] == SCENERY_ITEM_REWARD_SHINE || kinds[k] == SCENERY_ITEM_REWARD) {
                if (nextReward < rewards.size()) {
                    cell.kind = kinds[k];
                    cell.itemId = rewards[nextReward++];
                    --toPlace[k];
                    ++rewardCells;
                } else {
                    // With the rewards used up the cell becomes a coin, but toPlace stays as it
                    // was. The unused reward share therefore remains in later draws, and the grid
                    // can end with fewer than 17 stones and more than 52 coins.
                    cell.kind = SCENERY_ITEM_COIN;
                }
            } else {
                cell.kind = kinds[k];
                --toPlace[k];
            }
        }
    m_curRushReward = rewardCells;
    m_maxRushReward = rewardCells;
}

bool SceneryStageInfo::randomBeePosition() {
    std::vector<const SceneryItemInfo*> open;
    for (const auto& column : m_grid)
        for (const SceneryItemInfo& cell : column)
            if (cell.kind > SCENERY_ITEM_STONE)
                open.push_back(&cell);
    if (open.empty())
        return false;
    const SceneryItemInfo* cell = open[static_cast<size_t>(Helper::randomIndex(static_cast<int>(open.size())))];
    setBeePosition(cell->column, cell->row);
    return true;
}

bool SceneryStageInfo::isBeeCanMove(int row, int column) const {
    const SceneryItemInfo* cell = getSceneryItemInfo(column, row);
    // Relies on the enum order: empty (0) and stone (1) block the bee, coin and both reward kinds
    // let it in. Cells outside the grid give null and so count as blocked, which lets callers
    // probe past the edges.
    return cell && cell->kind > SCENERY_ITEM_STONE;
}

bool SceneryStageInfo::isBeeCanMoveAround(int row, int column) const {
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc)
            if ((dr != 0 || dc != 0) && isBeeCanMove(row + dr, column + dc))
                return true;
    return false;
}

bool SceneryStageInfo::minusMoveCount() {
    if (m_moveCount <= 0)
        return false;
    --m_moveCount;
    if (m_moveCount == 0)
        m_costType = SCENERY_BEE_FREE;
    return true;
}

void SceneryStageInfo::setBeePosition(int column, int row) {
    m_beeColumn = column;
    m_beeRow = row;
}

void SceneryStageInfo::setBeeCostType(int type) {
    // An unknown type becomes the free bee. The move count is left alone, so it has to be set
    // separately.
    m_costType = type >= SCENERY_BEE_FREE && type <= SCENERY_BEE_DIAMOND_10 ? type : SCENERY_BEE_FREE;
}

int SceneryStageInfo::getMaxMoveCount() const {
    return getMaxMoveCount(m_costType);
}

int SceneryStageInfo::getMaxMoveCount(int costType) {
    return costType >= SCENERY_BEE_FREE && costType <= SCENERY_BEE_DIAMOND_10 ? kMoveCounts[costType]
                                                                              : kMoveCounts[0];
}

void SceneryStageInfo::minusCurRushReward() {
    if (m_curRushReward > 0)
        --m_curRushReward;
}

int SceneryStageInfo::getCurInfoCount(int index) const {
    return index >= 0 && index < SceneryDbInfo::kItemCount ? m_found[index] : 0;
}

void SceneryStageInfo::setCurInfoCount(int index, int count) {
    if (index >= 0 && index < SceneryDbInfo::kItemCount)
        m_found[index] = count;
}

void SceneryStageInfo::addFindRewardsCount(int itemId) {
    // An item may fill several slots; the first one still short takes the find, and a find beyond
    // all counts is dropped.
    for (int i = 0; i < SceneryDbInfo::kItemCount; ++i)
        if (m_row.items[i] == itemId && m_found[i] < m_row.counts[i]) {
            ++m_found[i];
            return;
        }
}

SceneryItemInfo* SceneryStageInfo::getSceneryItemInfo(int column, int row) {
    if (column < 0 || column >= kColumns || row < 0 || row >= kRows)
        return nullptr;
    return &m_grid[column][row];
}

const SceneryItemInfo* SceneryStageInfo::getSceneryItemInfo(int column, int row) const {
    if (column < 0 || column >= kColumns || row < 0 || row >= kRows)
        return nullptr;
    return &m_grid[column][row];
}

void SceneryStageInfo::setSceneryItem(const SceneryItemInfo& info) {
    if (SceneryItemInfo* cell = getSceneryItemInfo(info.column, info.row))
        *cell = info;
}

void SceneryStageInfo::setSceneryItemRewardId(int column, int row, int itemId) {
    if (SceneryItemInfo* cell = getSceneryItemInfo(column, row))
        cell->itemId = itemId;
}

void SceneryStageInfo::showRewards() {
    for (auto& column : m_grid)
        for (SceneryItemInfo& cell : column)
            cell.shown = false;
    // Reach 1 covers a 3 by 3 block and reach 2 a 5 by 5 block, the bee's own cell included. Coin
    // cells in the block are marked too.
    const int reach = m_costType == SCENERY_BEE_DIAMOND_5 ? 1 : m_costType == SCENERY_BEE_DIAMOND_10 ? 2 : 0;
    if (reach == 0)
        return;
    // isBeeCanMove rejects positions off the grid before m_grid is indexed; note that it takes the
    // row first while the array takes the column first.
    for (int dc = -reach; dc <= reach; ++dc)
        for (int dr = -reach; dr <= reach; ++dr)
            if (isBeeCanMove(m_beeRow + dr, m_beeColumn + dc))
                m_grid[m_beeColumn + dc][m_beeRow + dr].shown = true;
}

bool SceneryStageInfo::isAllSceneryFinish() const {
    int found = 0;
    int needed = 0;
    for (int i = 0; i < SceneryDbInfo::kItemCount; ++i) {
        found += m_found[i];
        needed += m_row.counts[i];
    }
    // Compares totals rather than single slots, so it means every item is found only while no slot
    // exceeds its count. addFindRewardsCount keeps to that; setCurInfoCount does not check it.
    return found >= needed;
}

bool SceneryStageInfo::isSceneryAllMove() const {
    for (const auto& column : m_grid)
        for (const SceneryItemInfo& cell : column)
            if (cell.kind > SCENERY_ITEM_STONE)
                return false;
    return true;
}

bool SceneryStageInfo::isItemInScenery(int itemId) const {
    // 0 means no item, so it must not match a slot left at 0.
    return itemId != 0 &&
           std::find(std::begin(m_row.items), std::end(m_row.items), itemId) != std::end(m_row.items);
}
