/*
 * Keeps the hero's lasting state and works out attributes, power and the fame title from it on
 * demand. Construction lays down the defaults (role, starting equipment, both skill lists), reads
 * the fame rows, then lets doLoad replace what a valid save file holds. Equip slots store plain
 * skill ids with 0 for empty, while the SkillInfo arrays match their id lists by position, which
 * is also how doSave writes the levels. createInstance must run before getInstance returns
 * anything but null, and doSave and doLoad have to agree on keys and record layout.
 */
#include "HeroDataCenter.h"

#include <algorithm>
#include <cstdio>

#include "Helper.h"
#include "StoryManager.h"
#include "save/SaveFile.h"

namespace {

HeroDataCenter* g_instance = nullptr;

// The order is part of the save format: levels are stored as a bare list and put back by index, so
// moving an id here would hand an existing save's levels to the wrong skills. An id added at the
// end keeps its default level when an older, shorter list is loaded. The auxiliary list below
// follows the same rule.
constexpr unsigned kAttackSkillIds[HeroDataCenter::kAttackSkillCount] = {1001, 9001, 1002, 9002, 1003,
                                                                         9003, 8005, 9004, 8006, 8001};
// A new game's equipment, rank 1 in slots 0 to 5.
constexpr unsigned kStartEquipmentIds[HeroDataCenter::kEquipmentSlotCount] = {21001, 22001, 23001,
                                                                              24001, 25001, 26001};

constexpr unsigned kAuxiliarySkillIds[HeroDataCenter::kAuxiliarySkillCount] = {6007, 6002, 6003,
                                                                               6004, 6005, 7001};

// Searching for 0 answers true as long as one slot is empty, so callers that mean a real skill
// must rule 0 out first.
template <size_t N>
bool holds(const unsigned (&slots)[N], unsigned id) {
    return std::find(std::begin(slots), std::end(slots), id) != std::end(slots);
}

template <size_t N>
void appendNonEmpty(const unsigned (&slots)[N], std::vector<unsigned>& out) {
    for (unsigned id : slots)
        if (id != 0)
            out.push_back(id);
}

// The gap nearest the front is used: {1001, 0, 1002, 0} plus 9001 becomes {1001, 9001, 1002, 0}.
// With no gap left the id is dropped silently.
template <size_t N>
void putInFirstEmpty(unsigned (&slots)[N], unsigned id) {
    for (unsigned& slot : slots) {
        if (slot == 0) {
            slot = id;
            return;
        }
    }
}

// Leaves a gap where the id stood instead of moving later slots up, so the other skills keep their
// positions.
template <size_t N>
void clearAll(unsigned (&slots)[N], unsigned id) {
    for (unsigned& slot : slots)
        if (slot == id)
            slot = 0;
}

// Copies as many numbers as the list holds; the rest keep their defaults.
template <size_t N>
void fillFrom(const std::vector<unsigned>& values, unsigned (&slots)[N]) {
    for (size_t i = 0; i < N && i < values.size(); ++i)
        slots[i] = values[i];
}

// Slot 0 gives "heroEquipment0". Saving and loading both build the key here; a changed format
// would no longer find the pieces in existing saves.
std::string equipmentKey(int slot) {
    char name[32];
    std::snprintf(name, sizeof name, "heroEquipment%d", slot);
    return name;
}

}  // namespace

HeroDataCenter* HeroDataCenter::createInstance() {
    // The constructor runs doLoad while g_instance is still null, so code reached from there
    // cannot find this object through getInstance.
    if (!g_instance)
        g_instance = new HeroDataCenter();
    return g_instance;
}

HeroDataCenter* HeroDataCenter::getInstance() {
    return g_instance;
}

void HeroDataCenter::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}

HeroDataCenter::HeroDataCenter() {
    m_role.init(BRoleInfo::kHeroRoleId);
    m_role.setExp(0);
    for (int i = 0; i < kEquipmentSlotCount; ++i)
        m_equipments[i].setEquip(kStartEquipmentIds[i], 1);
    for (int i = 0; i < kAttackSkillCount; ++i)
        m_attackSkills[i].initialize(kAttackSkillIds[i], false);
    for (int i = 0; i < kAuxiliarySkillCount; ++i)
        m_auxiliarySkills[i].initialize(kAuxiliarySkillIds[i], true);
    FameDb::loadFame(m_fameRows);
    // Comes last so that saved values replace the defaults above and saved levels land on skills
    // that already have their ids.
    doLoad();
}

// The pointer leads into this object's own array: changes made through it are changes to the hero,
// and it dies with deleteInstance.
BEquipmentInfo* HeroDataCenter::getEquipmentInfo(int slot) {
    return slot >= 0 && slot < kEquipmentSlotCount ? &m_equipments[slot] : nullptr;
}

const BEquipmentInfo* HeroDataCenter::getEquipmentInfo(int slot) const {
    return slot >= 0 && slot < kEquipmentSlotCount ? &m_equipments[slot] : nullptr;
}

// --- skills

void HeroDataCenter::getAttackSkills(std::vector<unsigned>& out) const {
    out.insert(out.end(), std::begin(kAttackSkillIds), std::end(kAttackSkillIds));
}

void HeroDataCenter::getAuxiliarySkills(std::vector<unsigned>& out) const {
    out.insert(out.end(), std::begin(kAuxiliarySkillIds), std::end(kAuxiliarySkillIds));
}

void HeroDataCenter::getQuipAttackSkills(std::vector<unsigned>& out) const {
    appendNonEmpty(m_equipAttackSkills, out);
}

void HeroDataCenter::getQuipAuxiliarySkills(std::vector<unsigned>& out) const {
    appendNonEmpty(m_equipAuxiliarySkills, out);
}

// The search order matters when a lent skill has the same id as one of the hero's own: the hero's
// own entry is returned, with its own level.
SkillInfo* HeroDataCenter::getSkillInfo(unsigned skillId) {
    for (auto& skill : m_attackSkills)
        if (skill.getId() == skillId)
            return &skill;
    for (auto& skill : m_auxiliarySkills)
        if (skill.getId() == skillId)
            return &skill;
    // The test on m_assistSkillId keeps a blank m_assistSkill from being found by whatever id it
    // has by default.
    if (m_assistSkillId != 0 && m_assistSkill.getId() == skillId)
        return &m_assistSkill;
    return nullptr;
}

bool HeroDataCenter::hasEquipedSkill(unsigned skillId) const {
    return holds(m_equipAttackSkills, skillId) || holds(m_equipAuxiliarySkills, skillId);
}

void HeroDataCenter::equipAttackSkill(unsigned skillId) {
    // The check covers both kinds of slot, so an id already in an auxiliary slot is refused here
    // too. 0 is turned away because it marks an empty slot.
    if (skillId == 0 || hasEquipedSkill(skillId))
        return;
    putInFirstEmpty(m_equipAttackSkills, skillId);
}

void HeroDataCenter::equipAuxiliarySkill(unsigned skillId) {
    if (skillId == 0 || hasEquipedSkill(skillId))
        return;
    putInFirstEmpty(m_equipAuxiliarySkills, skillId);
}

void HeroDataCenter::unequipAttackSkill(unsigned skillId) {
    if (skillId != 0)
        clearAll(m_equipAttackSkills, skillId);
}

void HeroDataCenter::unequipAuxiliarySkill(unsigned skillId) {
    if (skillId != 0)
        clearAll(m_equipAuxiliarySkills, skillId);
}

// The level is taken from the hero's level at the moment of the call and is not saved, which is
// why doLoad goes through here as well.
void HeroDataCenter::setAssistSkillId(unsigned skillId) {
    m_assistSkillId = skillId;
    if (skillId == 0) {
        m_assistSkill = SkillInfo();
        return;
    }
    m_assistSkill.initialize(skillId, false);
    // Integer division gives one step per six hero levels: levels 1 to 6 give 1, level 7 gives 6 /
    // 6 + 1 = 2, level 13 gives 3. The cap comes from the skill's own row, so initialize has to
    // run before this.
    const int level = (m_role.getLevel() - 1) / 6 + 1;
    m_assistSkill.setLevel(std::min(level, m_assistSkill.getDbInfo().maxLevel));
}

SkillInfo* HeroDataCenter::getAssistSkill() {
    return m_assistSkillId != 0 ? &m_assistSkill : nullptr;
}

const SkillInfo* HeroDataCenter::getAssistSkill() const {
    return m_assistSkillId != 0 ? &m_assistSkill : nullptr;
}

int HeroDataCenter::getAddPetExpRatio() const {
    const int level = m_role.getLevel();
    int ratio = 0;
    // A later match overwrites an earlier one: unlocked skills worth 10 and then 15 give 15, not
    // 25.
    for (const auto& skill : m_auxiliarySkills)
        if (skill.getDbInfo().effectType == 13 && skill.isUnlocked(level))
            ratio = skill.getValue();
    return ratio;
}

// --- fame

void HeroDataCenter::getFameItemDbInfo(FameDbInfo& out) const {
    const size_t count = std::min<size_t>(m_fameRows.size(), kFameTitleCount);
    for (size_t i = 0; i < count; ++i) {
        // Stopping at the first count above the fame relies on rows sorted by rising fameCount.
        // With example counts 0, 100 and 300 and a fame of 150, rows 0 and 1 are copied in turn,
        // row 2 ends the loop and the caller is left with row 1.
        if (m_fameRows[i].fameCount > m_fame)
            break;
        out = m_fameRows[i];
    }
}

// --- attributes

RoleAttrInfo HeroDataCenter::getBaseAttrInfo() const {
    return m_role.getAttrInfo();
}

RoleBattleAttrInfo HeroDataCenter::getSelfBattleAttrInfo() const {
    return m_role.getAttrInfo().battleAttr;
}

RoleBattleAttrInfo HeroDataCenter::getAddBattleAttrInfo() const {
    // The result of + is discarded in the loop below and in getAllBattleAttrInfo, so both totals
    // depend on this operator adding into its left operand.
    RoleBattleAttrInfo added;
    for (const auto& equipment : m_equipments)
        added + equipment.getAllAddAttr();
    const int level = m_role.getLevel();
    for (const auto& skill : m_attackSkills)
        if (skill.isUnlocked(level))
            Helper::addAttrBySkill(added, &skill);
    for (const auto& skill : m_auxiliarySkills)
        if (skill.isUnlocked(level))
            Helper::addAttrBySkill(added, &skill);
    // The lent skill counts without an unlock test; being lent is enough.
    if (const SkillInfo* assist = getAssistSkill())
        Helper::addAttrBySkill(added, assist);
    return added;
}

RoleBattleAttrInfo HeroDataCenter::getAllBattleAttrInfo() const {
    RoleBattleAttrInfo all;
    all + getSelfBattleAttrInfo();
    all + getAddBattleAttrInfo();
    return all;
}

// Nothing is cached: each call sums equipment and skills again, so a change shows in the next
// answer.
int HeroDataCenter::getPower() const {
    return getSkillPower() + Helper::getPower(getAllBattleAttrInfo());
}

int HeroDataCenter::getJewelPower() const {
    int power = 0;
    for (const auto& equipment : m_equipments)
        power += equipment.getJewelsPower();
    return power;
}

std::string HeroDataCenter::getHeroFeeling() const {
    const StoryManager* story = StoryManager::getInstance();
    return story ? story->getCurrentFeeling() : std::string();
}

// --- save

void HeroDataCenter::doSave(SaveFile* file) {
    if (!file)
        return;
    // doLoad does not read this item back; it restores the role from heroExp alone.
    file->setUintItem("HeroLevel", static_cast<unsigned>(m_role.getLevel()));
    file->setUintItem("assistSkillId", m_assistSkillId);
    file->setUintItem("heroExp", static_cast<unsigned>(m_role.getTotalExp()));
    // The whole slot array is written, zeros included, so gaps return in the same positions.
    file->setStringItem("EquipAttackSkills",
                        SaveFile::combineUintValues(std::vector<unsigned>(std::begin(m_equipAttackSkills),
                                                                          std::end(m_equipAttackSkills))));
    file->setStringItem("EquipAuxiliarySkills",
                        SaveFile::combineUintValues(std::vector<unsigned>(std::begin(m_equipAuxiliarySkills),
                                                                          std::end(m_equipAuxiliarySkills))));
    for (int i = 0; i < kEquipmentSlotCount; ++i) {
        const BEquipmentInfo& equipment = m_equipments[i];
        // Index 0 is the id, 1 the rank, and hole h sits at h + 2; doLoad reads by the same
        // positions.
        std::vector<unsigned> record = {equipment.getEquipmentLevelInfo().id,
                                        static_cast<unsigned>(equipment.getEquipmentRankInfo().rank)};
        for (int hole = 0; hole < BEquipmentInfo::kHoleCount; ++hole)
            record.push_back(equipment.getJewel(hole).id);
        file->setStringItem(equipmentKey(i).c_str(), SaveFile::combineUintValues(record));
    }
    std::vector<unsigned> levels;
    for (const auto& skill : m_attackSkills)
        levels.push_back(static_cast<unsigned>(skill.getLevel()));
    file->setStringItem("AttackSkillInfo", SaveFile::combineUintValues(levels));
    // Without this the ten attack levels would stand ahead of the auxiliary ones and be loaded in
    // their place.
    levels.clear();
    for (const auto& skill : m_auxiliarySkills)
        levels.push_back(static_cast<unsigned>(skill.getLevel()));
    file->setStringItem("AuxiliarySkillInfo", SaveFile::combineUintValues(levels));
    file->setUintItem("skill_tab_lock", m_skillTabLock ? 1 : 0);
    file->setUintItem("skill_btn_lock", m_skillBtnLock ? 1 : 0);
    file->setUintItem("hero_fame", static_cast<unsigned>(m_fame));
}

void HeroDataCenter::doLoad() {
    SaveFile* file = SaveFile::getInstance();
    if (!file || !file->isValid())
        return;
    // Experience goes first because setAssistSkillId, next, derives the lent skill's level from
    // the hero's level.
    m_role.setExp(static_cast<int>(file->getUintItem("heroExp")));
    setAssistSkillId(file->getUintItem("assistSkillId"));
    fillFrom(SaveFile::splitUnitValue(file->getStringItem("EquipAttackSkills").c_str()), m_equipAttackSkills);
    fillFrom(SaveFile::splitUnitValue(file->getStringItem("EquipAuxiliarySkills").c_str()),
             m_equipAuxiliarySkills);
    for (int i = 0; i < kEquipmentSlotCount; ++i) {
        const std::vector<unsigned> record =
            SaveFile::splitUnitValue(file->getStringItem(equipmentKey(i).c_str()).c_str());
        if (record.size() < 2)
            continue;  // the slot keeps its default piece
        m_equipments[i].setEquip(record[0], static_cast<int>(record[1]));
        // Holes past the end of the record get 0: an example record {21001, 2, 5} puts 5 in hole 0
        // and 0 in the others.
        for (int hole = 0; hole < BEquipmentInfo::kHoleCount; ++hole)
            m_equipments[i].setJewel(hole,
                                     static_cast<size_t>(hole) + 2 < record.size() ? record[hole + 2] : 0);
    }
    std::vector<unsigned> levels = SaveFile::splitUnitValue(file->getStringItem("AttackSkillInfo").c_str());
    // A short list leaves the remaining skills at their default level, and surplus numbers are
    // ignored.
    for (size_t i = 0; i < levels.size() && i < static_cast<size_t>(kAttackSkillCount); ++i)
        m_attackSkills[i].setLevel(static_cast<int>(levels[i]));
    levels = SaveFile::splitUnitValue(file->getStringItem("AuxiliarySkillInfo").c_str());
    for (size_t i = 0; i < levels.size() && i < static_cast<size_t>(kAuxiliarySkillCount); ++i)
        m_auxiliarySkills[i].setLevel(static_cast<int>(levels[i]));
    // Any value other than 1 reads as unlocked, whereas a new game starts with both locks closed.
    m_skillTabLock = file->getUintItem("skill_tab_lock") == 1;
    m_skillBtnLock = file->getUintItem("skill_btn_lock") == 1;
    m_fame = static_cast<int>(file->getUintItem("hero_fame"));
}
