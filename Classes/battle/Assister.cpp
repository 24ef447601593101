/*
 * Keeps one assister's role, table row, skills and jewels, and answers what is open to it and how
 * strong it is. init() comes first, because the skills and the locks read the row it stores;
 * setLevel then passes the level to the role and the skills. An id of 0 marks an empty skill or
 * jewel hole throughout, and the methods that go through them skip such entries.
 */
#include "battle/Assister.h"

#include <algorithm>

#include "Helper.h"
#include "StoryManager.h"
#include "battle/AssisterManager.h"
#include "battle/SpiritAndAssisterManager.h"
#include "intimacy/IntimacyManager.h"

namespace {

// getJewel returns a reference, so a hole out of range needs an object that outlives the call.
const JewelDbInfo kNoJewel;

// The affection level of the companion, which opens the jewel holes; 0 without the affection model.
int currentIntimacyLevel(unsigned roleId) {
    const IntimacyManager* intimacy = IntimacyManager::getInstance();
    if (!intimacy)
        return 0;
    IntimacyDbInfo row;
    intimacy->getCurInitmacyLevelDbInfo(row, roleId);
    return row.level;
}

}  // namespace

void Assister::init(unsigned roleId) {
    m_role.init(roleId);
    m_row = AssisterBaseDbInfo();
    // Kept even when the table has no such row, so m_row.id, which the affection check uses, is
    // still the role's.
    m_row.id = roleId;
    if (const AssisterManager* manager = AssisterManager::getInstance())
        if (const AssisterBaseDbInfo* row = manager->getAssisterBaseDbInfo(roleId))
            m_row = *row;
    m_leftFreeTimes = m_row.freeTimes;
    for (int i = 0; i < kSkillCount; ++i) {
        // Reset first, so a second init leaves no skill behind from the previous row.
        m_skills[i] = SkillInfo();
        if (m_row.skills[i] != 0)
            m_skills[i].initialize(m_row.skills[i], false);
    }
    m_heroSkill = SkillInfo();
    if (m_row.skillForHero != 0)
        m_heroSkill.initialize(m_row.skillForHero, false);
}

SkillInfo* Assister::getSkillByIndex(int index) {
    return index >= 0 && index < kSkillCount ? &m_skills[index] : nullptr;
}

// The empty skills have id 0, so asking for 0 must give null and not the first empty one.
SkillInfo* Assister::getSkillById(unsigned id) {
    for (auto& skill : m_skills)
        if (skill.getId() == id && id != 0)
            return &skill;
    return nullptr;
}

void Assister::setLevel(int level) {
    m_level = level;
    m_role.forceSetLevel(level);
    upgrade();
}

void Assister::upgrade() {
    // Integer division: levels 1 to 6 give 1, level 7 gives 2 and level 60 gives 59 / 6 + 1 = 10,
    // which a skill with a maximum of 5 takes as 5.
    const int level = (m_level - 1) / 6 + 1;
    auto follow = [level](SkillInfo& skill) {
        if (skill.getId() == 0)
            return;
        const int target = std::min(level, skill.getDbInfo().maxLevel);
        if (target != skill.getLevel())
            skill.setLevel(target);
    };
    for (auto& skill : m_skills)
        follow(skill);
    follow(m_heroSkill);
}

// A row without a story step is open from the start; with one, a missing story manager counts as
// locked.
bool Assister::isLocked() const {
    if (m_row.unlockStoryId == 0)
        return false;
    const StoryManager* story = StoryManager::getInstance();
    return !story || !story->isComplete(m_row.unlockStoryId);
}

void Assister::setJewel(int hole, unsigned jewelId) {
    if (hole < 0 || hole >= kJewelHoleCount)
        return;
    m_jewels[hole].id = jewelId;
    if (jewelId != 0)
        SpiritAndAssisterManager::fillJewelDbInfo(m_jewels[hole]);
}

const JewelDbInfo& Assister::getJewel(int hole) const {
    return hole >= 0 && hole < kJewelHoleCount ? m_jewels[hole] : kNoJewel;
}

// Clearing the id is enough: the other fields stay but are not read for the attributes while the
// id is 0.
void Assister::removeJewel(int hole) {
    if (hole >= 0 && hole < kJewelHoleCount)
        m_jewels[hole].id = 0;
}

RoleBattleAttrInfo Assister::getJewelsAddAttr() const {
    RoleBattleAttrInfo attrs;
    for (const auto& jewel : m_jewels)
        if (jewel.id != 0)
            attrs.addAttr(jewel.addAttrType, jewel.addAttrParam);
    return attrs;
}

bool Assister::isJewelLock() const {
    // Affection equal to the row's level is enough; only a lower one keeps the holes locked.
    return isLocked() || currentIntimacyLevel(m_row.id) < m_row.jewel_unlock_intimacy;
}

bool Assister::isJewelLock(int hole) const {
    if (isJewelLock())
        return true;
    const SpiritAndAssisterManager* rules = SpiritAndAssisterManager::getInstance();
    // Without the manager the hole's level comes from the static jewelHoleLevel.
    const int level = rules ? rules->getJewelLockLevel(hole) : SpiritAndAssisterManager::jewelHoleLevel(hole);
    return m_level < level;
}

bool Assister::hasJewelReceivableAwards(int hole) const {
    if (hole < 0 || hole >= kJewelHoleCount || isJewelLock(hole) || m_jewels[hole].id != 0)
        return false;
    // All six holes are passed, not just this one, since the jewel's kind has to be new to the
    // whole assister.
    return SpiritAndAssisterManager::holdsJewelOfNewKind(m_jewels);
}

bool Assister::hasAllJewelReceivableAwards() const {
    for (int hole = 0; hole < kJewelHoleCount; ++hole)
        if (hasJewelReceivableAwards(hole))
            return true;
    return false;
}

RoleBattleAttrInfo Assister::getAllBattleAttrInfo() const {
    RoleBattleAttrInfo attrs = m_role.getAttrInfo().battleAttr;
    attrs + getJewelsAddAttr();
    // The skill lent to the hero is not in m_skills and so adds nothing here.
    for (const auto& skill : m_skills)
        if (skill.getId() != 0)
            Helper::addAttrBySkill(attrs, &skill);
    return attrs;
}

int Assister::getPower() const {
    return Helper::getPower(getAllBattleAttrInfo());
}
