/*
 * Fills one slot's records from EquipmentManager's cached rows and derives attributes and power
 * from them. The setters write the lookup key first, because the manager finds a row by the key
 * inside the record it is given and then overwrites that record. Attributes and power are summed
 * afresh on every call, so no cached total needs updating after a change.
 */
#include "hero/BEquipmentInfo.h"

#include "Helper.h"
#include "base/Log.h"
#include "hero/EquipmentManager.h"

namespace {

// Flattens the attributes into the int array that Helper's power formula takes; kFieldCount keeps
// the array and getFields() in step.
int powerOf(const RoleBattleAttrInfo& attrs) {
    int32_t fields[RoleBattleAttrInfo::kFieldCount];
    attrs.getFields(fields);
    return Helper::getPowerOfFields(fields);
}

bool isHole(int hole) {
    return hole >= 0 && hole < BEquipmentInfo::kHoleCount;
}

}  // namespace

void BEquipmentInfo::setEquip(unsigned equipId, int rank) {
    m_equipment.id = equipId;
    m_rank.id = static_cast<int>(equipId);
    m_rank.rank = rank;
    EquipmentManager* manager = EquipmentManager::getInstance();
    if (!manager)
        return;
    // A table that did not load has been reported by its reader; a row missing from a loaded one is told
    // here.
    if (!manager->getEquipmentUpgradeDbInfo(m_equipment) && !manager->getEquipmentUpgradeDbInfos().empty())
        ox::logPrint(ox::LogPriority::Warn, "orvix", "BEquipmentInfo: data.db equip has no row %u", equipId);
    // The rank row is found by equipment id and rank together, so both must be set before this
    // call. The emptiness test comes last and keeps an unloaded table from adding a warning for
    // each slot.
    if (!manager->getEquipmentRankDbInfo(m_rank) && !manager->getEquipmentRankDbInfos().empty())
        ox::logPrint(ox::LogPriority::Warn, "orvix",
                     "BEquipmentInfo: data.db equipRank has no row %u rank %d", equipId, rank);
}

void BEquipmentInfo::setJewel(int hole, unsigned jewelId) {
    if (!isHole(hole))
        return;
    m_jewels[hole].id = jewelId;
    if (jewelId == 0)
        return;
    EquipmentManager* manager = EquipmentManager::getInstance();
    if (manager && !manager->getJewelDbInfo(m_jewels[hole]) && !manager->getJewelDbInfos().empty())
        ox::logPrint(ox::LogPriority::Warn, "orvix", "BEquipmentInfo: data.db jewel has no row %u", jewelId);
}

// Only the id is cleared and the rest of the old row stays in the record, so code reading a jewel
// must test the id before using its attributes.
void BEquipmentInfo::removeJewel(int hole) {
    if (isHole(hole))
        m_jewels[hole].id = 0;
}

const JewelDbInfo& BEquipmentInfo::getJewel(int hole) const {
    // Static because a reference is returned: the empty record must outlive the call.
    static const JewelDbInfo kNone;
    return isHole(hole) ? m_jewels[hole] : kNone;
}

RoleBattleAttrInfo BEquipmentInfo::getJewelsAddAttr() const {
    RoleBattleAttrInfo sum;
    for (const JewelDbInfo& jewel : m_jewels)
        if (jewel.id != 0)
            sum.addAttr(jewel.addAttrType, jewel.addAttrParam);
    return sum;
}

RoleBattleAttrInfo BEquipmentInfo::getAllAddAttr() const {
    RoleBattleAttrInfo sum;
    sum.addAttr(m_rank.addAttrType1, m_rank.addAttrParam1);
    sum.addAttr(m_rank.addAttrType2, m_rank.addAttrParam2);
    return sum + getJewelsAddAttr();
}

// Power is taken from the summed attributes of rank and jewels, not by adding separately computed
// powers.
int BEquipmentInfo::getPower() const {
    return powerOf(getAllAddAttr());
}

int BEquipmentInfo::getJewelsPower() const {
    return powerOf(getJewelsAddAttr());
}
