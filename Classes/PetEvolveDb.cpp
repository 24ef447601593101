/*
 * Reads the evolution table into records, folding its ten numbered pairs of pet id and level
 * columns into two parallel arrays.
 */
#include "PetEvolveDb.h"

#include <cstdio>

#include "Db3Reader.h"

bool PetEvolveDb::loadPetEvolveDbInfo(std::vector<PetEvolveDbInfo>& rows) {
    std::vector<Db3Reader::Row> cells;
    if (!Db3Reader::loadDatas("data.db", "select * from pet_evolve", cells))
        return false;
    char column[16];
    for (const auto& r : cells) {
        PetEvolveDbInfo info;
        info.spiritPetId = Db3Reader::getInt(r, "spiritPetId");
        for (int i = 0; i < PetEvolveDbInfo::kSourceCount; ++i) {
            // Columns count from 1 and the arrays from 0, so usePetId1 lands in usePetId[0]. The
            // longest names, such as usePetId10, take 11 of the 16 bytes.
            std::snprintf(column, sizeof column, "usePetId%d", i + 1);
            info.usePetId[i] = Db3Reader::getInt(r, column);
            std::snprintf(column, sizeof column, "petLevel%d", i + 1);
            info.petLevel[i] = Db3Reader::getInt(r, column);
        }
        info.useItemID = Db3Reader::getInt(r, "useItemID");
        info.coin = Db3Reader::getInt(r, "coin");
        rows.push_back(info);
    }
    return true;
}
