#pragma once

#include <vector>

// One row of the table "hang_pet": what a character gives for a pet left with it, and after how long.
struct HangPetDbInfo {
    unsigned npcid = 0;
    unsigned reward_item = 0;
    int reward_count = 0;
    int hang_munites = 0;
};

// Reader of the table "hang_pet".
class HangPetDb final {
public:
    HangPetDb() = delete;

    // Fills the row of the npc id set in it; false (the row untouched) when there is none.
    static bool loadHangPetDbInfo(HangPetDbInfo& row);
    // Appends every row in table order; false when the query failed.
    static bool loadHangPetDbInfos(std::vector<HangPetDbInfo>& rows);
};
