#pragma once

#include "BRoleInfo.h"
#include "JewelDb.h"
#include "RoleBattleAttrInfo.h"
#include "battle/AssisterDb.h"
#include "skill/SkillInfo.h"

// One assister: a fixed character at the hero's level, with five skills that rise with that level, a skill
// it lends to the hero, and six jewel holes. Owned by AssisterManager.
class Assister final {
public:
    static constexpr int kSkillCount = AssisterBaseDbInfo::kSkillCount;
    static constexpr int kJewelHoleCount = 6;

    // Takes the role and the manager's row of the id (an id without a row gets an empty one) and sets up the
    // skills.
    void init(unsigned roleId);

    BRoleInfo& getRoleInfo() { return m_role; }
    const BRoleInfo& getRoleInfo() const { return m_role; }
    const AssisterBaseDbInfo& getAssisterBaseDbInfo() const { return m_row; }
    int getLevel() const { return m_level; }
    bool hasBuyed() const { return m_bought; }
    void setBuyed() { m_bought = true; }
    int getLeftFreeTimes() const { return m_leftFreeTimes; }
    void setLeftFreeTimes(int times) { m_leftFreeTimes = times; }
    SkillInfo* getSkillForHero() { return &m_heroSkill; }
    const SkillInfo* getSkillForHero() const { return &m_heroSkill; }

    // Skill 0 to 4, null otherwise.
    SkillInfo* getSkillByIndex(int index);
    // The first of the five skills with the id, null when none.
    SkillInfo* getSkillById(unsigned id);

    // Takes the level and brings the skills to it.
    void setLevel(int level);
    // Skill level (level - 1) / 6 + 1, at most each skill's max.
    void upgrade();
    // Its story step is not complete yet.
    bool isLocked() const;

    // --- jewels, holes 0 to 5 (others ignored)
    void setJewel(int hole, unsigned jewelId);
    const JewelDbInfo& getJewel(int hole) const;
    void removeJewel(int hole);
    RoleBattleAttrInfo getJewelsAddAttr() const;
    // Locked, or its companion affection is below the row's level for jewels.
    bool isJewelLock() const;
    // The above, or the assister's level is below the hole's.
    bool isJewelLock(int hole) const;
    // The open, empty hole could take a jewel of a kind none of the holes has.
    bool hasJewelReceivableAwards(int hole) const;
    bool hasAllJewelReceivableAwards() const;

    // Own attributes, plus jewels, plus the passive skills.
    RoleBattleAttrInfo getAllBattleAttrInfo() const;
    int getPower() const;

private:
    int m_level = 0;
    bool m_bought = false;
    int m_leftFreeTimes = 0;
    BRoleInfo m_role;
    AssisterBaseDbInfo m_row;
    SkillInfo m_skills[kSkillCount];
    SkillInfo m_heroSkill;
    JewelDbInfo m_jewels[kJewelHoleCount];
};
