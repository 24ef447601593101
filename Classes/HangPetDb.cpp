#include "HangPetDb.h"

#include "Db3Reader.h"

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
    if (!Db3Reader::loadData("data.db", "select * from hang_pet where npcid = ?", {row.npcid}, r) ||
        r.empty())
        return false;
    fill(r, row);
    return true;
}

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
