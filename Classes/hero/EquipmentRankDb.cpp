/*
 * Reads equipRank rows from data.db into EquipmentRankDbInfo records, either the whole table or
 * the single row for one id and rank. Both loaders run their query through Db3Reader and pass the
 * resulting cells to the same fill step, so a new column has to be mapped in one place only.
 */
#include "hero/EquipmentRankDb.h"

#include "Db3Reader.h"

namespace {

void fill(const Db3Reader::Row& cells, EquipmentRankDbInfo& row) {
    row.id = Db3Reader::getInt(cells, "id");
    row.rank = Db3Reader::getInt(cells, "rank");
    row.strengthenCoin = Db3Reader::getInt(cells, "strengthenCoin");
    row.strengthenTickets = Db3Reader::getInt(cells, "strengthenTickets");
    row.upgradeGivebackTickets = Db3Reader::getInt(cells, "upgradeGivebackTickets");
    row.addAttrType1 = Db3Reader::getInt(cells, "addAttrType1");
    row.addAttrType2 = Db3Reader::getInt(cells, "addAttrType2");
    row.addAttrParam1 = Db3Reader::getInt(cells, "addAttrParam1");
    row.addAttrParam2 = Db3Reader::getInt(cells, "addAttrParam2");
}

}  // namespace

int EquipmentRankDb::loadEquipmentRankDbInfos(std::vector<EquipmentRankDbInfo>& rows) {
    std::vector<Db3Reader::Row> cells;
    if (!Db3Reader::loadDatas("data.db", "select * from equipRank", cells))
        return 0;
    for (const auto& r : cells) {
        EquipmentRankDbInfo row;
        fill(r, row);
        rows.push_back(row);
    }
    return 1;
}

int EquipmentRankDb::loadEquipmentRankDbInfo(EquipmentRankDbInfo& row) {
    Db3Reader::Row cells;
    // The id and rank already in the row form the key, so the caller sets both first. A query
    // without a match ends like a failed one.
    if (!Db3Reader::loadData("data.db", "select * from equipRank where id = ? and rank = ?",
                             {row.id, row.rank}, cells) ||
        cells.empty())
        return 0;
    fill(cells, row);
    return 1;
}
