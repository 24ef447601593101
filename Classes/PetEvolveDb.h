#pragma once

#include <vector>

// One row of the table "pet_evolve": what a spirit pet evolves from.
struct PetEvolveDbInfo {
    static constexpr int kSourceCount = 10;

    int spiritPetId = 0;
    int usePetId[kSourceCount] = {};
    int petLevel[kSourceCount] = {};
    int useItemID = 0;
    int coin = 0;
};

// Reader of the table "pet_evolve".
class PetEvolveDb final {
public:
    PetEvolveDb() = delete;

    // Appends every row in table order; false when the query failed.
    static bool loadPetEvolveDbInfo(std::vector<PetEvolveDbInfo>& rows);
};
