#include "hero/BEquipmentInfo.h"

#include "Helper.h"
#include "hero/EquipmentManager.h"

namespace {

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
    if (EquipmentManager* manager = EquipmentManager::getInstance()) {
        manager->getEquipmentUpgradeDbInfo(m_equipment);
        manager->getEquipmentRankDbInfo(m_rank);
    }
}

void BEquipmentInfo::setJewel(int hole, unsigned jewelId) {
    if (!isHole(hole))
        return;
    m_jewels[hole].id = jewelId;
    if (jewelId == 0)
        return;
    if (EquipmentManager* manager = EquipmentManager::getInstance())
        manager->getJewelDbInfo(m_jewels[hole]);
}

void BEquipmentInfo::removeJewel(int hole) {
    if (isHole(hole))
        m_jewels[hole].id = 0;
}

const JewelDbInfo& BEquipmentInfo::getJewel(int hole) const {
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

int BEquipmentInfo::getPower() const {
    return powerOf(getAllAddAttr());
}

int BEquipmentInfo::getJewelsPower() const {
    return powerOf(getJewelsAddAttr());
}
