/*
 * Copies the town table of the game database into typed rows, adding them to the caller's vector
 * without clearing what it already holds.
 */
#include "TownDb.h"

#include "Db3Reader.h"

bool TownDb::loadTownDbInfo(std::vector<TownDbInfo>& rows) {
    std::vector<Db3Reader::Row> cells;
    // Leaving before the first push_back means a failed query does not change `rows`.
    if (!Db3Reader::loadDatas("data.db", "select * from bigmap_town", cells))
        return false;
    for (const auto& r : cells) {
        TownDbInfo row;
        row.id = Db3Reader::getUint(r, "id");
        row.bigmapLevelId = Db3Reader::getUint(r, "bigmap_level_id");
        row.singleoutCount = Db3Reader::getInt(r, "singleout_count");
        row.copyCount = Db3Reader::getInt(r, "copy_count");
        row.chestCount = Db3Reader::getInt(r, "chest_count");
        row.booksCount = Db3Reader::getInt(r, "books_count");
        row.secertCount = Db3Reader::getInt(r, "secert_count");
        rows.push_back(row);
    }
    return true;
}
