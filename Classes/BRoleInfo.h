#pragma once

#include "BattleRoleDb.h"
#include "RoleBattleAttrInfo.h"
#include "RoleDb.h"
#include "RoleExpDb.h"

// What every fighting role is made of: its role id, quality, total experience (or a fixed level) and the
// table rows that turn them into a level and attributes. A plain value, copied freely by its owners; all
// zero until init().
class BRoleInfo {
public:
    static constexpr unsigned kHeroRoleId = 101;
    static constexpr int kMaxLevel = RoleExpDb::kMaxLevel;

    // Stores the id, reads the role's rows (role table, battle role table, the sixty levels) and takes the
    // quality from the battle role row. A role without a usable battle role row is logged once here; its
    // attributes then read as zero.
    void init(unsigned roleId);

    unsigned getId() const { return m_roleId; }
    const RoleDbInfo& getRoleDbInfo() const { return m_roleDbInfo; }
    const RoleBaseAttrDbInfo& getRoleBaseAttrDbInfo() const { return m_baseAttr; }
    float getQuality() const { return m_quality; }
    void setQuality(float quality) { m_quality = quality; }
    int getTotalExp() const { return m_totalExp; }
    void setExp(int total) { m_totalExp = total; }

    // The fixed level when one is set, else the level of the total experience.
    int getLevel() const;
    // The level of the first row whose totalExp lies above `total`; 60 when none does.
    int getLevelFromTotalExp(int total) const;
    // Experience inside the current level.
    int getExp() const;
    // Experience the current level takes to reach the next.
    int getNextLevelExp() const;
    // Monsters and assisters use fixed levels; 0 goes back to the experience.
    void forceSetLevel(int level) { m_fixedLevel = level; }

    // Adds experience. A role other than the hero that stands at or above the hero's level gets nothing (and
    // false) when the amount would take it into its next level. The hero's level-ups are reported to the
    // analytics and as game event 6 with the final level.
    bool addExp(int amount);

    // Base attributes from quality, level and growth ratios (see the .cpp for the exact arithmetic).
    RoleAttrInfo getAttrInfo() const;

private:
    const RoleExpDbInfo& levelRow(int level) const;

    int m_fixedLevel = 0;
    int m_totalExp = 0;
    float m_quality = 0;
    RoleExpDbInfo m_levels[kMaxLevel];
    unsigned m_roleId = 0;
    RoleDbInfo m_roleDbInfo;
    RoleBaseAttrDbInfo m_baseAttr;
};
