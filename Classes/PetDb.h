#pragma once

#include <vector>

#include "BattleRoleDb.h"
#include "GameTypes.h"
#include "RoleDb.h"

// One row of the table "pet".
struct PetBaseDbInfo {
    static constexpr int kSpecialSkillCount = 64;
    static constexpr int kStartSkillCount = 5;

    int activeItemId = 0;  // the card or piece that activates the pet's card
    int activeItemCount = 0;
    int id = 0;  // the pet's role id
    int petIndex = 0;
    int battleType = 0;
    RareType rareType = RARE_TYPE_NORMAL;
    int petType = 0;
    int arrestDifficulty = 0;
    int arrestYuanbao = 0;  // diamonds of a forced catch
    int starLevel = 0;      // the star level a new pet starts with
    unsigned specilSkill1[kSpecialSkillCount] = {};
    unsigned specilSkill2[kStartSkillCount] = {};
    bool isSprite = false;
    bool isSpecialSprite = false;
};

// A pet's rows from the three tables behind it, assembled by PetManager on request.
struct PetDbInfo {
    RoleDbInfo roleDbInfo;
    PetBaseDbInfo petBaseDbInfo;
    RoleBaseAttrDbInfo roleBaseAttrDbInfo;
};

// Reader of the table "pet".
class PetDb final {
public:
    PetDb() = delete;

    // Appends every row in table order; false when the query failed.
    static bool loadPetDbInfo(std::vector<PetBaseDbInfo>& rows);
};
