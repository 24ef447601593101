/*
 * Reads the reputation shop's price rows, either all of them or the one for an item. Both loaders
 * pass what they read through rowOf, which holds the one rule on prices, so the list and the
 * single lookup agree on what is for sale.
 */
#include "reputation/ReputationItemDb.h"

#include "Db3Reader.h"
#include "base/Log.h"
#include "reputation/LoopTaskDb.h"

namespace {

// False, with one line, for a price below 0: such an item is not for sale.
bool rowOf(const Db3Reader::Row& cells, ReputationItemDbInfo& row) {
    const int price = Db3Reader::getInt(cells, "reputationPrice");
    // A price of 0 passes; `row` is written only after this check.
    if (price < 0) {
        ox::logError("ReputationItemDb: %s: \"reputation_item\" item %u costs %d; not for sale",
                     LoopTaskDb::kDbName, Db3Reader::getUint(cells, "itemId"), price);
        return false;
    }
    row.itemId = Db3Reader::getUint(cells, "itemId");
    row.reputationPrice = static_cast<unsigned>(price);
    return true;
}

}  // namespace

bool ReputationItemDb::loadReputationItemsDbInfo(std::vector<ReputationItemDbInfo>& rows) {
    std::vector<Db3Reader::Row> cells;
    if (!Db3Reader::loadDatas(LoopTaskDb::kDbName, "select * from reputation_item", cells))
        return false;
    for (const Db3Reader::Row& r : cells) {
        ReputationItemDbInfo row;
        // A refused row is skipped, and the load still counts as a success.
        if (rowOf(r, row))
            rows.push_back(row);
    }
    return true;
}

bool ReputationItemDb::loadReputationItemDbInfo(unsigned itemId, ReputationItemDbInfo& row) {
    std::vector<Db3Reader::Row> cells;
    if (!Db3Reader::loadDatas(LoopTaskDb::kDbName, "select * from reputation_item where itemId=?", {itemId},
                              cells) ||
        cells.empty())
        return false;
    return rowOf(cells.front(), row);
}
