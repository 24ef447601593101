#pragma once

#include <cstdint>

// The attribute kinds that equipment, jewels and skills add to a role. Note that the critical-strike rate (7)
// lands in the last field and the evade rate (8) in the one before it.
enum AddAttrType {
    Add_Attr_Invalid = 0,
    Add_Attr_Hp = 1,
    Add_Attr_Ad = 2,
    Add_Attr_Ap = 3,
    Add_Attr_AdDefense = 4,
    Add_Attr_ApDefense = 5,
    Add_Attr_Speed = 6,
    Add_Attr_CriticalStrikeRate = 7,
    Add_Attr_EvadeRate = 8,
    Add_Attr_SleepDefense = 9,
    Add_Attr_StunDefense = 10,
    Add_Attr_PoisonDefense = 11,
    Add_Attr_PetrifydDefense = 12,
    Add_Attr_MetalDefense = 13,
    Add_Attr_WoodDefense = 14,
    Add_Attr_WaterDefense = 15,
    Add_Attr_FireDefense = 16,
    Add_Attr_EarthDefense = 17,
    Add_Attr_SteelBloodMagic = 18,
    Add_Attr_SteelBloodPhysic = 19,
    Add_Attr_CatchBonus = 20,
    Add_Attr_Reserved = 21,
};

// The 22 battle attributes of a fighter, in this order (the field numbers the power formula uses).
struct RoleBattleAttrInfo {
    static constexpr int kFieldCount = 22;

    int32_t wuxing = 0;  // element, WuxingType
    int32_t sleepDefense = 0;
    int32_t stunDefense = 0;
    int32_t poisonDefense = 0;
    int32_t petrifydDefense = 0;
    int32_t metalDefense = 0;
    int32_t woodDefense = 0;
    int32_t waterDefense = 0;
    int32_t fireDefense = 0;
    int32_t earthDefense = 0;
    int32_t steelBloodMagic = 0;
    int32_t steelBloodPhysic = 0;
    int32_t catchBonus = 0;  // added to the pet catch rate
    int32_t reserved = 0;    // read by nothing
    int32_t hp = 0;
    int32_t ad = 0;
    int32_t ap = 0;
    int32_t adDefense = 0;
    int32_t apDefense = 0;
    int32_t speed = 0;
    int32_t evadeRate = 0;
    int32_t criticalStrikeRate = 0;

    // Field 0 to 21; null for any other number.
    int32_t* field(int index);
    const int32_t* field(int index) const;
    void getFields(int32_t (&out)[kFieldCount]) const;

    // Adds fields 1 to 21 of `other` into this set, keeping this set's element, and returns a copy of the
    // result. The owners sum bonuses onto a zero set with it, so such totals carry element 0.
    RoleBattleAttrInfo operator+(const RoleBattleAttrInfo& other);
    // Adds `value` to the field of that kind; kinds outside 1 to 21 change nothing.
    void addAttr(int type, int value);
    // The field number a kind adds to, -1 for none.
    static int fieldOfAttrType(int type);

    bool operator==(const RoleBattleAttrInfo& other) const;
    bool operator!=(const RoleBattleAttrInfo& other) const { return !(*this == other); }
};

// A role's five base stats and quality, followed by the battle attributes they give.
struct RoleAttrInfo {
    float stamina = 0;
    float strength = 0;
    float magic = 0;
    float defence = 0;
    float dexterity = 0;
    float quality = 0;
    RoleBattleAttrInfo battleAttr;
};
