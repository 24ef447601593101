/*
 * Revives a fighter with a share of its max HP: 1200 max HP and a skill value of 30 give 1200 * 30
 * / 100 = 360. Without an attacker or a target nothing happens.
 */
#include "skill/SkillAtomRevive.h"

#include "battle/FightingRole.h"
#include "skill/SkillInfo.h"

void SkillAtomRevive::onParseProperties(const SkillAtomProperties& properties) {
    m_target = textOf(properties, "RelativeRoleCard");
    m_hpRatio = intOf(properties, "HpRatio");
}

void SkillAtomRevive::onStart() {
    SkillAtom::onStart();
    FightingRole* target = getRelativeRoleCard(m_target);
    if (!getAttackerCard() || !target)
        return;
    const SkillInfo* skill = getSkillInfo();
    target->revive(target->getMaxHp() * (skill ? skill->getValue() : 0) / 100);
}
