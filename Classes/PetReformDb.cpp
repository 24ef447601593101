/*
 * Copies the reform table into records, from which PetManager looks up a star level's row.
 */
#include "PetReformDb.h"

#include "Db3Reader.h"

bool PetReformDb::loadPetReformDbInfo(std::vector<PetReformDbInfo>& rows) {
    std::vector<Db3Reader::Row> cells;
    if (!Db3Reader::loadDatas("data.db", "select * from pet_reform", cells))
        return false;
    for (const auto& r : cells) {
        PetReformDbInfo info;
        info.starLevel = Db3Reader::getInt(r, "starLevel");
        info.skillCount = Db3Reader::getInt(r, "skillCount");
        info.reformTickets = Db3Reader::getInt(r, "reformTickets");
        info.coin = Db3Reader::getInt(r, "coin");
        // Both bounds carry fractions, hence the float reads; PetManager::rollQuality() picks
        // between them in steps of a tenth.
        info.minQulity = Db3Reader::getFloat(r, "minQulity");
        info.maxQulity = Db3Reader::getFloat(r, "maxQulity");
        rows.push_back(info);
    }
    return true;
}
