#pragma once

#include "BEquipmentDb.h"
#include "JewelDb.h"
#include "RoleBattleAttrInfo.h"
#include "hero/EquipmentRankDb.h"

// One equipment slot of the hero: the piece worn, its strengthening rank and six jewel holes. A plain value;
// a new one has no equipment, rank 0 and six empty holes. The rows are copied from EquipmentManager's caches,
// so they are filled only while it exists.
class BEquipmentInfo final {
public:
    static constexpr int kHoleCount = 6;

    // Sets the equipment id and rank, then copies the cached equipment row and rank row over them. The jewels
    // stay in their holes (an upgrade keeps them and starts again at rank 1).
    void setEquip(unsigned equipId, int rank);
    // Holes 0 to 5 (others are ignored); 0 empties the hole. A jewel id also copies its cached row; an id
    // without one keeps the hole's previous row values.
    void setJewel(int hole, unsigned jewelId);
    void removeJewel(int hole);
    // The hole's record; an empty record for a hole outside 0 to 5.
    const JewelDbInfo& getJewel(int hole) const;

    const BEquipmentDbInfo& getEquipmentLevelInfo() const { return m_equipment; }
    const EquipmentRankDbInfo& getEquipmentRankInfo() const { return m_rank; }

    // The fitted jewels' attributes.
    RoleBattleAttrInfo getJewelsAddAttr() const;
    // The rank row's two attributes plus the jewels'.
    RoleBattleAttrInfo getAllAddAttr() const;
    int getPower() const;
    int getJewelsPower() const;

private:
    BEquipmentDbInfo m_equipment;
    EquipmentRankDbInfo m_rank;
    JewelDbInfo m_jewels[kHoleCount];
};
