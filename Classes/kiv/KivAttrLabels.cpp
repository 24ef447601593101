/*
 * Ties the attribute panels' label names to attribute values purely by position. The name tables,
 * the label arrays and the type table in attrLabelValue() share one index, and both write
 * functions go through attrLabelValue() to fetch the number for a label. Reordering one table
 * alone would put values under the wrong labels.
 */
#include "kiv/KivAttrLabels.h"

#include <string>

#include "label/LabelTTF.h"

namespace kiv {

const std::array<const char*, kBaseLabelCount> kBaseLabelNames = {"endurance", "power", "magic", "strength",
                                                                  "quick"};

const AttrLabelNames kAttrLabelNames = {
    "hp",
    "physics_attack",
    "magic_attack",
    "ad_defence",
    "ap_defence",
    "speed",
    "evade_rate",
    "critical_strike_rate",
    "steel_blood_magic",
    "steel_blood_physic",
    "sleep_defence",
    "stun_defence",
    "poison_defence",
    "pertrifyd_defence",
    "metal_defence",
    "wood_defence",
    "water_defence",
    "fire_defence",
    "earth_defence",
};

const AttrLabelNames kAttrLabelNames1 = {
    "hp1",
    "physics_attack1",
    "magic_attack1",
    "ad_defence1",
    "ap_defence1",
    "speed1",
    "evade_rate1",
    "critical_strike_rate1",
    "steel_blood_magic1",
    "steel_blood_physic1",
    "sleep_defence1",
    "stun_defence1",
    "poison_defence1",
    "pertrifyd_defence1",
    "metal_defence1",
    "wood_defence1",
    "water_defence1",
    "fire_defence1",
    "earth_defence1",
};

int attrLabelValue(const RoleBattleAttrInfo& attrs, size_t i) {
    // The attribute kind each label shows (evade before critical strike, the life steals before the
    // resistances).
    static const int kTypes[kAttrLabelCount] = {
        Add_Attr_Hp,
        Add_Attr_Ad,
        Add_Attr_Ap,
        Add_Attr_AdDefense,
        Add_Attr_ApDefense,
        Add_Attr_Speed,
        Add_Attr_EvadeRate,
        Add_Attr_CriticalStrikeRate,
        Add_Attr_SteelBloodMagic,
        Add_Attr_SteelBloodPhysic,
        Add_Attr_SleepDefense,
        Add_Attr_StunDefense,
        Add_Attr_PoisonDefense,
        Add_Attr_PetrifydDefense,
        Add_Attr_MetalDefense,
        Add_Attr_WoodDefense,
        Add_Attr_WaterDefense,
        Add_Attr_FireDefense,
        Add_Attr_EarthDefense,
    };
    // The index is checked before kTypes is read, so an index of 19 or more gives 0 instead of
    // reading past the table. A type without a field also ends up as 0.
    const int32_t* value =
        i < kAttrLabelCount ? attrs.field(RoleBattleAttrInfo::fieldOfAttrType(kTypes[i])) : nullptr;
    return value ? *value : 0;
}

void writeAttrLabels(const AttrLabels& labels, const RoleBattleAttrInfo& attrs) {
    // Zero and negative values are written too, unlike in writeBonusLabels().
    for (size_t i = 0; i < kAttrLabelCount; ++i)
        if (labels[i])
            labels[i]->setString(std::to_string(attrLabelValue(attrs, i)));
}

void writeBonusLabels(const AttrLabels& labels, const RoleBattleAttrInfo& added) {
    for (size_t i = 0; i < kAttrLabelCount; ++i) {
        ox::LabelTTF* label = labels[i];
        if (!label)
            continue;
        const int bonus = attrLabelValue(added, i);
        // Visibility is set on every call, in both directions, so a panel can be refilled for
        // another set of bonuses: 12 shows "+ 12", and a later 0 hides the label, leaving its old
        // text unseen.
        label->setVisible(bonus > 0);
        if (bonus > 0)
            label->setString("+ " + std::to_string(bonus));
    }
}

}  // namespace kiv
