#include "reputation/ReputationItemDb.h"

#include "Db3Reader.h"
#include "reputation/LoopTaskDb.h"

namespace {

ReputationItemDbInfo rowOf(const Db3Reader::Row& cells) {
    ReputationItemDbInfo row;
    row.itemId = Db3Reader::getUint(cells, "itemId");
    row.reputationPrice = Db3Reader::getUint(cells, "reputationPrice");
    return row;
}

}  // namespace

bool ReputationItemDb::loadReputationItemsDbInfo(std::vector<ReputationItemDbInfo>& rows) {
    std::vector<Db3Reader::Row> cells;
    if (!Db3Reader::loadDatas(LoopTaskDb::kDbName, "select * from reputation_item", cells))
        return false;
    for (const Db3Reader::Row& r : cells)
        rows.push_back(rowOf(r));
    return true;
}

bool ReputationItemDb::loadReputationItemDbInfo(unsigned itemId, ReputationItemDbInfo& row) {
    std::vector<Db3Reader::Row> cells;
    if (!Db3Reader::loadDatas(LoopTaskDb::kDbName, "select * from reputation_item where itemId=?", {itemId},
                              cells) ||
        cells.empty())
        return false;
    row = rowOf(cells.front());
    return true;
}
