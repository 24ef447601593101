/*
 * Turns the duel table into plain rows: the query result is copied cell by cell into
 * SingleOutDbInfo, and the two columns that pack a pair of numbers go through splitPair first.
 * Nothing is kept between calls, so each load queries the database again.
 */
#include "battle/SingleOutDb.h"

#include "Db3Reader.h"

std::pair<int, int> SingleOutDb::splitPair(const std::string& cell) {
    const size_t hash = cell.find('#');
    // "12#3" gives {12, 3}, while a plain "12" gives {12, 12}.
    if (hash == std::string::npos) {
        const int whole = Db3Reader::toInt(cell);
        return {whole, whole};
    }
    return {Db3Reader::toInt(cell.substr(0, hash)), Db3Reader::toInt(cell.substr(hash + 1))};
}

// The query fills a local list, so a failure leaves the caller's rows as they were.
bool SingleOutDb::loadSingleOutDbInfos(std::vector<SingleOutDbInfo>& rows) {
    std::vector<Db3Reader::Row> cells;
    if (!Db3Reader::loadDatas("data.db", "select * from single_out", cells))
        return false;
    for (const auto& r : cells) {
        SingleOutDbInfo info;
        info.npcId = Db3Reader::getUint(r, "npcId");
        info.levelId = Db3Reader::getUint(r, "levelId");
        const auto npcMap = splitPair(Db3Reader::getString(r, "npc_mapid"));
        info.npcMapId = static_cast<unsigned>(npcMap.first);
        info.npcMapIndex = npcMap.second;
        const auto item = splitPair(Db3Reader::getString(r, "itemId"));
        info.itemId = static_cast<unsigned>(item.first);
        info.itemCount = item.second;
        info.mapId = Db3Reader::getUint(r, "mapId");
        info.mapIndex = Db3Reader::getInt(r, "mapIndex");
        rows.push_back(info);
    }
    return true;
}
