/*
 * Loads the per-level coin and experience table into memory once and answers level lookups from
 * it; it also converts coins into diamonds and experience into pills. The constructor fills the
 * rows, so the lookups need the instance, while the two conversions are static and work without
 * it. Pill values are read from the inventory's food rows at the time of each call.
 */
#include "activity/ActivityReferenceEconomyDb.h"

#include <algorithm>

#include "Db3Reader.h"
#include "HeroDataCenter.h"
#include "base/Log.h"

namespace {

// Null before createInstance and again after deleteInstance, so getInstance can return null.
ActivityReferenceEconomyDb* g_instance = nullptr;

// Ordered from the smallest pill to the largest; getExpDanInfoByExp scans from the end and relies
// on it.
constexpr unsigned kPills[] = {40001, 40002, 40003};

// The experience a pill gives: its food row's value; 0 without an inventory or a row.
int pillValue(unsigned pill) {
    BItemBox* box = BItemBox::getInstance();
    BFoodDbInfo row;
    row.id = pill;
    if (!box || !box->getFoodDbInfo(row))
        return 0;
    return row.value;
}

}  // namespace

ActivityReferenceEconomyDb* ActivityReferenceEconomyDb::createInstance() {
    if (!g_instance)
        g_instance = new ActivityReferenceEconomyDb();
    return g_instance;
}

ActivityReferenceEconomyDb* ActivityReferenceEconomyDb::getInstance() {
    return g_instance;
}

void ActivityReferenceEconomyDb::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}

ActivityReferenceEconomyDb::ActivityReferenceEconomyDb() {
    std::vector<Db3Reader::Row> cells;
    // A failed query leaves the table empty, and the lookups then give 0 for every level.
    if (!Db3Reader::loadDatas("data.db", "select * from activity_reference_economy", cells))
        return;
    for (const auto& r : cells) {
        ActivityReferenceEconomyDbInfo row;
        row.level = Db3Reader::getInt(r, "level");
        row.coin = Db3Reader::getInt(r, "coin");
        row.exp = Db3Reader::getInt(r, "exp");
        m_rows.push_back(row);
    }
}

const ActivityReferenceEconomyDbInfo* ActivityReferenceEconomyDb::rowOf(int level) const {
    for (const ActivityReferenceEconomyDbInfo& row : m_rows)
        if (row.level == level)
            return &row;
    return nullptr;
}

int ActivityReferenceEconomyDb::getExpByPlayerLevel(int level) const {
    const ActivityReferenceEconomyDbInfo* row = rowOf(level);
    return row ? row->exp : 0;
}

int ActivityReferenceEconomyDb::getCoinByPlayerLevel(int level) const {
    const ActivityReferenceEconomyDbInfo* row = rowOf(level);
    return row ? row->coin : 0;
}

int ActivityReferenceEconomyDb::getMaxLevel() const {
    const HeroDataCenter* hero = HeroDataCenter::getInstance();
    return hero ? hero->getRoleInfo().getLevel() : 0;
}

int ActivityReferenceEconomyDb::getDiamondByCoin(int coins) {
    // Rounds up: 2500 coins give 2 + 1 = 3 diamonds, 2000 give 2 and 0 gives 0.
    return coins / 1000 + (coins % 1000 > 0 ? 1 : 0);
}

void ActivityReferenceEconomyDb::getExpDanInfoByExp(int exp, ItemBoxCellInfo& out) {
    // From the largest pill down; a pill without a food row (value 0) is never chosen, so nothing divides by
    // zero.
    unsigned pill = kPills[0];
    int value = pillValue(pill);
    // Stops before index 0, which is the fallback already held in pill and value.
    for (int i = 2; i > 0; --i) {
        const int candidate = pillValue(kPills[i]);
        if (candidate > 0 && exp >= candidate) {
            pill = kPills[i];
            value = candidate;
            break;
        }
    }
    // With pill values of 100, 500 and 2000, for example, 1200 experience picks the middle pill
    // and gives 1200 / 500 + 1 = 3 of it.
    out.id = pill;
    if (value <= 0) {
        ox::logError("ActivityReferenceEconomyDb: \"bfood\" has no experience value for pill %u; one given",
                     pill);
        out.count = 1;
        return;
    }
    // Negative experience (a broken row) still gives the one pill of an amount of 0.
    out.count = std::max(1, exp / value + 1);
}
