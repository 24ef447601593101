#pragma once

// One row of the table "pet_cage": how a cage is bought.
struct PetCageDbInfo {
    int cageIndex = 0;
    int buyType = 0;
    int buyParam = 0;
};

// Reader of the table "pet_cage".
class PetCageDb final {
public:
    PetCageDb() = delete;

    // Fills the row of the cage index set in it; false (the row untouched) when there is none.
    static bool loadPetCageDbInfo(PetCageDbInfo& row);
};
