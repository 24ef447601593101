/*
 * Pairs a skill's config row with the row of its current level and answers questions from the two.
 * initialize() must run first, because setLevel() takes both the max level and the id from the
 * config row. The cooldown test also reads one pool pointer shared by all instances.
 */
#include "skill/SkillInfo.h"

namespace {
const SkillInfo::PointPool* g_battlePoints = nullptr;
}

void SkillInfo::setBattlePointPool(const PointPool* pool) {
    g_battlePoints = pool;
}

const SkillInfo::PointPool* SkillInfo::getBattlePointPool() {
    return g_battlePoints;
}

void SkillInfo::initialize(unsigned id, bool auxiliary) {
    m_auxiliary = auxiliary;
    if (!SkillDb::loadSkillDbInfo(id, m_config))
        m_config.id = id;
    // Reset by hand: at max level 0, setLevel(1) returns early and would leave the previous
    // skill's level and row.
    m_level = 0;
    m_upgrade = SkillUpgradeDbInfo();
    setLevel(1);
}

void SkillInfo::setLevel(int level) {
    if (level > m_config.maxLevel)
        return;
    m_level = level;
    SkillDb::loadSkillUpgradeDbInfo(m_config.id, level, m_upgrade);
}

bool SkillInfo::canUpgrade(int roleLevel) const {
    // Integer division: at skill level 2, role level 12 gives 11 / 6 = 1 and is refused, 13 gives
    // 2 and passes.
    return m_level < m_config.maxLevel && (roleLevel - 1) / 6 >= m_level;
}

bool SkillInfo::isInCd() const {
    if (!g_battlePoints)
        return false;
    const int points = m_auxiliary ? g_battlePoints->getYellowPoint() : g_battlePoints->getBluePoint();
    return points < m_upgrade.usePoint;
}

bool SkillInfo::isPassiveEffectType(int effectType) {
    return (effectType >= 10 && effectType <= 17) || (effectType >= 20 && effectType <= 26);
}

bool SkillInfo::isPassiveSkill() const {
    return isPassiveEffectType(m_config.effectType);
}

int SkillInfo::getValue() const {
    const int e = m_config.effectType;
    if (e == 2 || e == 3 || e == 6 || e == 7 || e == 8 || isPassiveEffectType(e))
        return m_upgrade.param1;
    return 0;
}

int SkillInfo::getSkillWuxing() const {
    return m_config.damageType == 2 ? m_upgrade.param2 : 0;
}
