#pragma once

#include <vector>

// One row of the table "pet_reform": the quality range and the cost of re-rolling a pet of a star level.
struct PetReformDbInfo {
    int starLevel = 0;
    int skillCount = 0;
    int reformTickets = 0;
    int coin = 0;
    float minQulity = 0;
    float maxQulity = 0;
};

// Reader of the table "pet_reform".
class PetReformDb final {
public:
    PetReformDb() = delete;

    // Appends every row in table order; false when the query failed.
    static bool loadPetReformDbInfo(std::vector<PetReformDbInfo>& rows);
};
