/*
 * Gives a fighter HP after a hit that did not fail.
 */
#include "skill/SkillAtomSockBlood.h"

#include "battle/FightingRole.h"

void SkillAtomSockBlood::onParseProperties(const SkillAtomProperties& properties) {
    m_target = textOf(properties, "RelativeRole");
    // The amount is read only if the fighter can already be found at parsing; otherwise it stays 0
    // and onStart() gives nothing.
    if (getRelativeRoleCard(m_target))
        m_addHp = intOf(properties, "AddHp");
}

void SkillAtomSockBlood::onStart() {
    SkillAtom::onStart();
    FightingRole* target = getRelativeRoleCard(m_target);
    if (target && !target->isDead() && !target->isDamageFail() && m_addHp > 0)
        target->addHp(m_addHp);
}
