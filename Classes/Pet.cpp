/*
 * Keeps one pet's role, table row, skills and jewels, and works out its battle attributes and
 * power from them. init sets the role and the row that the star level and special skills come
 * from, so it runs before the rest. The equip slots hold skill ids alone; the skill objects are
 * looked up among the studied ones. Power is computed anew on each call from jewels, studied
 * skills and the role at a given quality, which lets the reform forecasts ask for a different
 * quality.
 */
#include "Pet.h"

#include <algorithm>

#include "Helper.h"
#include "PetManager.h"
#include "battle/SpiritAndAssisterManager.h"

namespace {
// getJewel returns a reference, so the empty row for a bad hole has to outlive the call.
const JewelDbInfo kNoJewel;
}

void Pet::init(unsigned petId, int waterId) {
    m_waterId = waterId;
    m_role.init(petId);
    const PetManager* pets = PetManager::getInstance();
    // The row stays in the manager's storage and may be null, so code that reads it tests it
    // first. Without a row the star level is 0.
    m_petBase = pets ? pets->getPetBasDbInfo(petId) : nullptr;
    m_starLevel = m_petBase ? m_petBase->starLevel : 0;
}

void Pet::rename(const char* name) {
    Helper::copyTextField(m_name, sizeof m_name, name);
}

std::string Pet::getNewName() const {
    return m_name[0] != '\0' ? std::string(m_name) : std::string(m_role.getRoleDbInfo().name);
}

// --- skills

void Pet::studySkill(int skillId) {
    SkillInfo skill;
    skill.initialize(static_cast<unsigned>(skillId), false);
    // Growing the vector can move its elements, so pointers from getStudiedSkillByIndex,
    // getSkillById or getEquipSkillByIndex must not be kept across this call.
    m_studiedSkills.push_back(skill);
}

bool Pet::hasStudiedSkill(int skillId) const {
    return std::any_of(m_studiedSkills.begin(), m_studiedSkills.end(),
                       [skillId](const SkillInfo& s) { return s.getId() == static_cast<unsigned>(skillId); });
}

SkillInfo* Pet::getStudiedSkillByIndex(int index) {
    return index >= 0 && index < getStudiedSkillCount() ? &m_studiedSkills[index] : nullptr;
}

const SkillInfo* Pet::getStudiedSkillByIndex(int index) const {
    return index >= 0 && index < getStudiedSkillCount() ? &m_studiedSkills[index] : nullptr;
}

SkillInfo* Pet::getSkillById(int skillId) {
    for (auto& skill : m_studiedSkills)
        if (skill.getId() == static_cast<unsigned>(skillId))
            return &skill;
    return nullptr;
}

void Pet::equipSkill(int skillId) {
    // 0 marks an empty slot, so it can't be equipped as an id.
    if (skillId == 0 || hasEquipSKill(skillId))
        return;
    for (unsigned& slot : m_equipSkills) {
        if (slot == 0) {
            slot = static_cast<unsigned>(skillId);
            return;
        }
    }
}

bool Pet::hasEquipSKill(int skillId) const {
    return skillId != 0 && std::find(std::begin(m_equipSkills), std::end(m_equipSkills),
                                     static_cast<unsigned>(skillId)) != std::end(m_equipSkills);
}

int Pet::getEquipSkillCount() const {
    return static_cast<int>(std::count_if(std::begin(m_equipSkills), std::end(m_equipSkills),
                                          [](unsigned id) { return id != 0; }));
}

int Pet::getSkillSlotCount() const {
    if (m_petBase && m_petBase->isSprite)
        return kEquipSkillCount;
    const PetManager* pets = PetManager::getInstance();
    PetReformDbInfo reform;
    // The star level is the key getReformInfo looks up, so it is set before the call; skillCount
    // is read only when the row was found.
    reform.starLevel = m_starLevel;
    return pets && pets->getReformInfo(reform) ? reform.skillCount : 0;
}

unsigned Pet::getEquipSkillId(int slot) const {
    return slot >= 0 && slot < kEquipSkillCount ? m_equipSkills[slot] : 0;
}

SkillInfo* Pet::getEquipSkillByIndex(int slot) {
    const unsigned id = getEquipSkillId(slot);
    // Null for an empty slot, and also when the slot's id is not among the studied skills.
    return id != 0 ? getSkillById(static_cast<int>(id)) : nullptr;
}

const SkillInfo* Pet::getEquipSkillByIndex(int slot) const {
    return const_cast<Pet*>(this)->getEquipSkillByIndex(slot);
}

void Pet::unEquipSkill(int skillId) {
    if (skillId == 0)
        return;
    for (int i = 0; i < kEquipSkillCount; ++i) {
        if (m_equipSkills[i] != static_cast<unsigned>(skillId))
            continue;
        // Closes the gap so the filled slots stay in front: removing 9 from 7, 9, 4, 0, 0 leaves
        // 7, 4, 0, 0, 0.
        for (int j = i; j + 1 < kEquipSkillCount; ++j)
            m_equipSkills[j] = m_equipSkills[j + 1];
        m_equipSkills[kEquipSkillCount - 1] = 0;
        return;
    }
}

bool Pet::isMySpecialSkill(int skillId) const {
    if (skillId == 0)
        return false;
    if (m_petBase) {
        for (unsigned id : m_petBase->specilSkill1)
            if (id == static_cast<unsigned>(skillId))
                return true;
    }
    return std::find(m_inheritSkills.begin(), m_inheritSkills.end(), skillId) != m_inheritSkills.end();
}

void Pet::getSkillsCanStudy(int showType, std::vector<unsigned>& out) const {
    if (const PetManager* pets = PetManager::getInstance()) {
        // A vector of its own keeps what the caller already has in the list, whatever the manager
        // does to the one it is given.
        std::vector<unsigned> common;
        pets->getPetCommonSkills(showType, common);
        out.insert(out.end(), common.begin(), common.end());
    }
    // A skill without a config row has no show type to compare and is left out.
    auto ofShowType = [showType](unsigned id) {
        SkillConfigDbInfo row;
        return SkillDb::loadSkillDbInfo(id, row) && row.showType == showType;
    };
    if (m_petBase) {
        for (unsigned id : m_petBase->specilSkill1)
            if (id != 0 && ofShowType(id))
                out.push_back(id);
    }
    // Duplicates are not filtered: an id that is both in the row and inherited is appended twice.
    for (int id : m_inheritSkills)
        if (id != 0 && ofShowType(static_cast<unsigned>(id)))
            out.push_back(static_cast<unsigned>(id));
}

// --- jewels

void Pet::setJewel(int hole, unsigned jewelId) {
    if (hole < 0 || hole >= kJewelHoleCount)
        return;
    // The id goes in first because the fill gets nothing but this record to tell which jewel is
    // meant.
    m_jewels[hole].id = jewelId;
    if (jewelId != 0)
        SpiritAndAssisterManager::fillJewelDbInfo(m_jewels[hole]);
}

const JewelDbInfo& Pet::getJewel(int hole) const {
    return hole >= 0 && hole < kJewelHoleCount ? m_jewels[hole] : kNoJewel;
}

void Pet::removeJewel(int hole) {
    // Clearing the id is enough to empty the hole. The other fields keep their old values, so
    // readers must test the id before using them, as getJewelsAddAttr does.
    if (hole >= 0 && hole < kJewelHoleCount)
        m_jewels[hole].id = 0;
}

bool Pet::hasJewelCanEquip(int hole) const {
    if (hole < 0 || hole >= kJewelHoleCount || m_jewels[hole].id != 0)
        return false;
    const SpiritAndAssisterManager* rules = SpiritAndAssisterManager::getInstance();
    // Without a manager the hole's level comes from the static jewelHoleLevel.
    const int level =
        rules ? rules->getSpiritJewelUnlockLv(hole) : SpiritAndAssisterManager::jewelHoleLevel(hole);
    if (m_role.getLevel() < level)
        return false;
    return SpiritAndAssisterManager::holdsJewelOfNewKind(m_jewels);
}

bool Pet::hasSpiritJewelHint() const {
    for (int hole = 0; hole < kJewelHoleCount; ++hole)
        if (hasJewelCanEquip(hole))
            return true;
    return false;
}

// --- attributes

RoleBattleAttrInfo Pet::getJewelsAddAttr() const {
    RoleBattleAttrInfo attrs;
    for (const auto& jewel : m_jewels)
        if (jewel.id != 0)
            attrs.addAttr(jewel.addAttrType, jewel.addAttrParam);
    return attrs;
}

RoleBattleAttrInfo Pet::getAddBattleAttrInfo() const {
    RoleBattleAttrInfo attrs = getJewelsAddAttr();
    for (const auto& skill : m_studiedSkills)
        Helper::addAttrBySkill(attrs, &skill);
    return attrs;
}

RoleBattleAttrInfo Pet::allBattleAttrWithQuality(float quality) const {
    // The quality is changed on a copy, so a forecast leaves the pet's own role as it was. The
    // jewel and skill bonuses don't depend on this quality.
    BRoleInfo role = m_role;
    role.setQuality(quality);
    RoleBattleAttrInfo attrs = getAddBattleAttrInfo();
    attrs + role.getAttrInfo().battleAttr;
    return attrs;
}

RoleBattleAttrInfo Pet::getAllBattleAttrInfo() const {
    return allBattleAttrWithQuality(m_role.getQuality());
}

int Pet::getPower() const {
    return Helper::getPower(getAllBattleAttrInfo());
}

int Pet::getPowerAfterReformMax() const {
    const PetManager* pets = PetManager::getInstance();
    PetReformDbInfo row;
    // Star level 4 is the top: a pet at 3 is measured against row 4, and a pet at 4 against row 4
    // again.
    row.starLevel = m_starLevel == 4 ? 4 : m_starLevel + 1;
    // With no row to forecast from, the current power is returned.
    if (!pets || !pets->getReformInfo(row))
        return getPower();
    return Helper::getPower(allBattleAttrWithQuality(row.maxQulity));
}

int Pet::getPowerAfterReformMin() const {
    // At the top level the minimum is a gain of 0.1 over the present quality, so 1.5 is rated as
    // 1.6. Below it the next row's lower bound is used, row 3 for a pet at 2.
    if (m_starLevel == 4)
        return Helper::getPower(allBattleAttrWithQuality(m_role.getQuality() + 0.1f));
    const PetManager* pets = PetManager::getInstance();
    PetReformDbInfo row;
    row.starLevel = m_starLevel + 1;
    if (!pets || !pets->getReformInfo(row))
        return getPower();
    return Helper::getPower(allBattleAttrWithQuality(row.minQulity));
}
