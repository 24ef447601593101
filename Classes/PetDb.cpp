/*
 * Turns the rows of the pet table into typed records. Number and flag cells are copied one by one,
 * while the two skill cells are split into fixed arrays whose unused places stay 0.
 */
#include "PetDb.h"

#include <string>

#include "Db3Reader.h"
#include "save/SaveFile.h"

namespace {

// A "#"-list of skill ids into a fixed array; ids beyond its size are dropped.
template <size_t N>
void fillSkills(const std::string& cell, unsigned (&out)[N]) {
    const std::vector<unsigned> ids = SaveFile::splitUnitValue(cell.c_str());
    // Stops at the shorter of the two: 3 ids in an array of 5 leave the last two places at 0,
    // which PetManager::addPet() skips.
    for (size_t i = 0; i < N && i < ids.size(); ++i)
        out[i] = ids[i];
}

}  // namespace

bool PetDb::loadPetDbInfo(std::vector<PetBaseDbInfo>& rows) {
    std::vector<Db3Reader::Row> cells;
    if (!Db3Reader::loadDatas("data.db", "select * from pet", cells))
        return false;
    for (const auto& r : cells) {
        PetBaseDbInfo info;
        info.activeItemId = Db3Reader::getInt(r, "activeItemId");
        info.activeItemCount = Db3Reader::getInt(r, "activeItemCount");
        info.id = Db3Reader::getInt(r, "id");
        info.petIndex = Db3Reader::getInt(r, "pet_index");
        info.battleType = Db3Reader::getInt(r, "battleType");
        info.rareType = static_cast<RareType>(Db3Reader::getInt(r, "rareType"));
        info.petType = Db3Reader::getInt(r, "petType");
        info.arrestDifficulty = Db3Reader::getInt(r, "arrestDifficulty");
        info.arrestYuanbao = Db3Reader::getInt(r, "arrestYuanbao");
        info.starLevel = Db3Reader::getInt(r, "starLevel");
        fillSkills(Db3Reader::getString(r, "specilSkill1"), info.specilSkill1);
        fillSkills(Db3Reader::getString(r, "specilSkill2"), info.specilSkill2);
        // Only the exact text 1 sets the flag; any other text leaves it false.
        info.isSprite = Db3Reader::getString(r, "isSprite") == "1";
        info.isSpecialSprite = Db3Reader::getString(r, "isSpecialSprite") == "1";
        rows.push_back(info);
    }
    return true;
}
