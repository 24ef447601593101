#include "skill/SkillAtomAddHp.h"

#include "battle/FightingRole.h"

void SkillAtomAddHp::onParseProperties(const SkillAtomProperties& properties) {
    m_target = textOf(properties, "RelativeRole");
    m_hpRatio = intOf(properties, "HpRatio");
}

void SkillAtomAddHp::onStart() {
    SkillAtom::onStart();
    FightingRole* attacker = getAttackerCard();
    FightingRole* target = getRelativeRoleCard(m_target);
    // HP on a fallen fighter would leave a ghost standing with HP, neither dead nor shown alive.
    if (!attacker || !target || target->isDead())
        return;
    target->addHp(attacker->getSkillAddHpValue(getSkillId(), target));
}
