#pragma once

#include <vector>

#include "BItemBox.h"

// An award counted as an inventory cell: an item and how many.
using ItemBoxCellInfo = BItemBoxCellInfo;

// One row of "activity_reference_economy": the coins and experience one activity run is worth at a level.
struct ActivityReferenceEconomyDbInfo {
    int level = 0;
    int coin = 0;
    int exp = 0;
};

// The reference economy that scales the activity rewards to the hero's level, read once when created. A
// game-scene singleton made with the shared tables.
class ActivityReferenceEconomyDb final {
public:
    static ActivityReferenceEconomyDb* createInstance();
    static ActivityReferenceEconomyDb* getInstance();
    static void deleteInstance();

    // 0 when the level has no row.
    int getExpByPlayerLevel(int level) const;
    int getCoinByPlayerLevel(int level) const;
    // The hero's current level (0 without a hero).
    int getMaxLevel() const;
    int getExpByMaxPlayerLevel() const { return getExpByPlayerLevel(getMaxLevel()); }
    int getCoinByMaxPlayerLevel() const { return getCoinByPlayerLevel(getMaxLevel()); }
    // One diamond per 1000 coins, a remainder counting as one more.
    static int getDiamondByCoin(int coins);
    // The experience as pills 40001 to 40003: the largest pill whose experience (its food row's value) the
    // amount reaches, and the amount / that value + 1 of it. One pill 40001 for an amount below every pill.
    static void getExpDanInfoByExp(int exp, ItemBoxCellInfo& out);

    const std::vector<ActivityReferenceEconomyDbInfo>& getRows() const { return m_rows; }

    ActivityReferenceEconomyDb(const ActivityReferenceEconomyDb&) = delete;
    ActivityReferenceEconomyDb& operator=(const ActivityReferenceEconomyDb&) = delete;

private:
    ActivityReferenceEconomyDb();
    ~ActivityReferenceEconomyDb() = default;

    const ActivityReferenceEconomyDbInfo* rowOf(int level) const;

    std::vector<ActivityReferenceEconomyDbInfo> m_rows;
};
