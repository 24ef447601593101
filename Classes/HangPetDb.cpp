/*
 * Reads the table "hang_pet" of data.db, one row by npc id or the whole table, and copies the
 * cells by column name into plain structs.
 */
#include "HangPetDb.h"

#include "Db3Reader.h"
#include "base/Log.h"

namespace {

void fill(const Db3Reader::Row& r, HangPetDbInfo& row) {
    row.npcid = Db3Reader::getUint(r, "npcid");
    row.reward_item = Db3Reader::getUint(r, "reward_item");
    row.reward_count = Db3Reader::getInt(r, "reward_count");
    row.hang_munites = Db3Reader::getInt(r, "hang_munites");
}

}  // namespace

bool HangPetDb::loadHangPetDbInfo(HangPetDbInfo& row) {
    Db3Reader::Row r;
    if (!Db3Reader::loadData("data.db", "select * from hang_pet where npcid = ?", {row.npcid}, r))
        return false;  // the reader has logged the failed query
    // A query that ran but matched nothing is not a failed query, so the missing row is reported
    // here.
    if (r.empty()) {
        ox::logPrint(ox::LogPriority::Warn, "orvix", "HangPetDb: data.db hang_pet has no row %u", row.npcid);
        return false;
    }
    fill(r, row);
    return true;
}

// Rows already in the list stay, and a failed query adds none.
bool HangPetDb::loadHangPetDbInfos(std::vector<HangPetDbInfo>& rows) {
    std::vector<Db3Reader::Row> cells;
    if (!Db3Reader::loadDatas("data.db", "select * from hang_pet", cells))
        return false;
    for (const auto& r : cells) {
        HangPetDbInfo row;
        fill(r, row);
        rows.push_back(row);
    }
    return true;
}
