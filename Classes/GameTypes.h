#pragma once

// Kinds that the packaged tables store as plain integers and the display texts name (Helper). Each has int as
// its underlying type, so every value a table may hold is a value of the type, also one outside the named
// ones (which then shows an empty text).

// How a pet or an assister fights ("battleType").
enum RoleBattleType : int {
    ROLE_BATTLE_TYPE_INVALID = 0,
    ROLE_BATTLE_TYPE_BALANCE = 1,
    ROLE_BATTLE_TYPE_AD = 2,  // physical attack
    ROLE_BATTLE_TYPE_AP = 3,  // magic attack
    ROLE_BATTLE_TYPE_AUXILIARY = 4,
    ROLE_BATTLE_TYPE_DEFENSE = 5,
};

// The element of a role or a skill ("wuxing").
enum WuxingType : int {
    WUXING_TYPE_INVALID = 0,
    WUXING_TYPE_METAL = 1,
    WUXING_TYPE_WOOD = 2,
    WUXING_TYPE_WATER = 3,
    WUXING_TYPE_FIRE = 4,
    WUXING_TYPE_EARTH = 5,
    WUXING_TYPE_ALL = 6,
};

// The level of a piece of equipment, 1 to 10.
enum EquipLevelType : int {
    EQUIP_LEVEL_INVALID = 0,
    EQUIP_LEVEL_ONE = 1,
    EQUIP_LEVEL_TWO = 2,
    EQUIP_LEVEL_THREE = 3,
    EQUIP_LEVEL_FOUR = 4,
    EQUIP_LEVEL_FIVE = 5,
    EQUIP_LEVEL_SIX = 6,
    EQUIP_LEVEL_SEVEN = 7,
    EQUIP_LEVEL_EIGHT = 8,
    EQUIP_LEVEL_NINE = 9,
    EQUIP_LEVEL_TEN = 10,
};

// The rarity of a pet card ("rareType").
enum RareType : int {
    RARE_TYPE_NORMAL = 0,
    RARE_TYPE_SILVER = 1,
    RARE_TYPE_GOLD = 2,
    RARE_TYPE_PLATINUM = 3,
};
