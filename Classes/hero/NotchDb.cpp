/*
 * Reads from table "notch" the hero level that opens a jewel hole, for one slot and hole or for
 * the whole table.
 */
#include "hero/NotchDb.h"

#include "Db3Reader.h"

int NotchDb::loadNotchDbInfo(NotchDbInfo& row) {
    Db3Reader::Row cells;
    // The values fill the question marks in order, slot first. A failed query and an empty result
    // both leave before `row` is written.
    if (!Db3Reader::loadData("data.db", "select * from notch where equipId = ? and notch_index = ?",
                             {row.equipId, row.notch_index}, cells) ||
        cells.empty())
        return 0;
    row.unlockHeroLevel = Db3Reader::getInt(cells, "unlockHeroLevel");
    return 1;
}

int NotchDb::loadNotchDbInfos(std::vector<NotchDbInfo>& rows) {
    std::vector<Db3Reader::Row> cells;
    if (!Db3Reader::loadDatas("data.db", "select * from notch", cells))
        return 0;
    for (const auto& r : cells) {
        NotchDbInfo row;
        row.equipId = Db3Reader::getInt(r, "equipId");
        row.notch_index = Db3Reader::getInt(r, "notch_index");
        row.unlockHeroLevel = Db3Reader::getInt(r, "unlockHeroLevel");
        rows.push_back(row);
    }
    return 1;
}
