#pragma once

#include "skill/SkillDb.h"

// One role's copy of one skill at one level. A plain value held by the hero, pets, assisters and fighters.
class SkillInfo {
public:
    // The skill points of the player's side in the running battle. The battle's data centre installs its
    // pools for the battle's lifetime; with none installed there is no battle and no skill is in cooldown.
    class PointPool {
    public:
        virtual ~PointPool() = default;
        virtual int getBluePoint() const = 0;
        virtual int getYellowPoint() const = 0;
    };
    // Not owned; null when the battle ends.
    static void setBattlePointPool(const PointPool* pool);
    static const PointPool* getBattlePointPool();

    // Stores the auxiliary flag, loads the skill's config row and takes level 1. A skill the table lacks
    // keeps its id, max level 0 and level 0.
    void initialize(unsigned id, bool auxiliary);
    // Ignored above the max level; otherwise takes the level and its row.
    void setLevel(int level);

    unsigned getId() const { return m_config.id; }
    int getLevel() const { return m_level; }
    const SkillConfigDbInfo& getDbInfo() const { return m_config; }
    const SkillUpgradeDbInfo& getUpgradeInfo() const { return m_upgrade; }
    bool isAuxiliarySkill() const { return m_auxiliary; }

    bool isUnlocked(int roleLevel) const { return roleLevel >= m_config.unlockLevel; }
    // Below the max level, and the role may hold the next level: level n needs role level 6n + 1.
    bool canUpgrade(int roleLevel) const;
    // The battle's pool (yellow for an auxiliary skill, else blue) holds fewer points than a use costs;
    // false outside a battle.
    bool isInCd() const;
    // Effect types 10 to 17 and 20 to 26: never cast, they add to an attribute outside battle.
    bool isPassiveSkill() const;
    static bool isPassiveEffectType(int effectType);
    // "param1" for the effect types that have a value (2, 3, 6, 7, 8 and the passives), else 0.
    int getValue() const;
    int getBufferProbability() const { return m_upgrade.param2; }
    int getBuffRound() const { return m_upgrade.param3; }
    int getBuffValue() const { return m_upgrade.param4; }
    int getPower() const { return m_upgrade.power; }
    // "param2" for a magic skill, else 0 (no element).
    int getSkillWuxing() const;

private:
    SkillConfigDbInfo m_config;
    int m_level = 0;
    SkillUpgradeDbInfo m_upgrade;
    bool m_auxiliary = false;
};
