/*
 * Reads the big map table with one query and converts each raw row by column name. Rows are added
 * behind what the caller's vector already holds, and a failed query returns before anything is
 * added.
 */
#include "BigMapDb.h"

#include "Db3Reader.h"

bool BigMapDb::loadBigMapDbInfo(std::vector<BigMapDbInfo>& rows) {
    std::vector<Db3Reader::Row> cells;
    if (!Db3Reader::loadDatas("data.db", "select * from bigmap", cells))
        return false;
    for (const auto& r : cells) {
        BigMapDbInfo row;
        row.id = Db3Reader::getUint(r, "id");
        row.townId = Db3Reader::getUint(r, "town_id");
        row.chest = Db3Reader::getInt(r, "chest");
        row.monster = Db3Reader::getInt(r, "monster");
        row.boss = Db3Reader::getInt(r, "boss");
        row.scenery = Db3Reader::getInt(r, "scenery");
        row.fam = Db3Reader::getInt(r, "fam");
        row.fishing = Db3Reader::getInt(r, "fishing");
        rows.push_back(row);
    }
    return true;
}
