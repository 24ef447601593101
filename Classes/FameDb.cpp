/*
 * Reads the fame titles with a new query on each call and keeps nothing; a failed query leaves the
 * caller's list untouched.
 */
#include "FameDb.h"

#include "Db3Reader.h"

bool FameDb::loadFame(std::vector<FameDbInfo>& rows) {
    std::vector<Db3Reader::Row> cells;
    if (!Db3Reader::loadDatas("data.db", "select * from fame", cells))
        return false;
    for (const auto& r : cells) {
        FameDbInfo info;
        info.id = Db3Reader::getInt(r, "id");
        Db3Reader::copyText(info.fameName, Db3Reader::getString(r, "fame_name"));
        info.fameCount = Db3Reader::getInt(r, "fame_count");
        rows.push_back(info);
    }
    return true;
}
