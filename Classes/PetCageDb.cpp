/*
 * Looks one cage up by its index, bound as a query parameter, and copies its purchase columns out.
 */
#include "PetCageDb.h"

#include "Db3Reader.h"

bool PetCageDb::loadPetCageDbInfo(PetCageDbInfo& row) {
    Db3Reader::Row r;
    if (!Db3Reader::loadData("data.db", "select * from pet_cage where cageIndex = ?", {row.cageIndex}, r) ||
        r.empty())
        return false;
    row.buyType = Db3Reader::getInt(r, "buyType");
    row.buyParam = Db3Reader::getInt(r, "buyParam");
    return true;
}
