#pragma once

#include "BItemDb.h"

// What eating a food gives.
enum BFoodEffectType {
    BFOOD_EFFECT_INVALID = 0,
    BFOOD_EFFECT_HERO_EXP = 1,
    BFOOD_EFFECT_PET_EXP = 2,
    BFOOD_EFFECT_COIN = 3,
    BFOOD_EFFECT_DIAMOND = 4,
};

// One row of the table "bfood": the common item columns, then the effect and its amount.
struct BFoodDbInfo : BItemDbInfo {
    int effectType = 0;  // BFoodEffectType
    int value = 0;
};

// Reader of the table "bfood".
class BFoodDb final {
public:
    BFoodDb() = delete;

    // Fills the row whose id is already set; 0 and the record untouched when there is none.
    static int loadFoodDbInfo(BFoodDbInfo& row);
};
