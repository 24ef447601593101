/*
 * Applies a buff in one go at the atom's start: resolve the target, weigh the attacker's chance
 * against the target's resistance, roll, then add the buff.
 */
#include "skill/SkillAtomAddBuff.h"

#include "Helper.h"
#include "battle/BuffDb.h"
#include "battle/FightingRole.h"

int SkillAtomAddBuff::resistanceOf(const RoleBattleAttrInfo& target, int effectType) {
    switch (effectType) {
        case BUFF_EFFECT_TYPE_POISON:
            return target.poisonDefense;
        case BUFF_EFFECT_TYPE_STUN:
            return target.stunDefense;
        case BUFF_EFFECT_TYPE_SLEEP:
            return target.sleepDefense;
        case BUFF_EFFECT_TYPE_PETRIFY:
            return target.petrifydDefense;
        default:
            return 0;
    }
}

void SkillAtomAddBuff::onParseProperties(const SkillAtomProperties& properties) {
    m_target = textOf(properties, "RelativeRoleCard");
    // The id stays 0 when the name resolves to no fighter; onStart then returns before using it.
    if (getRelativeRoleCard(m_target))
        m_buffId = static_cast<unsigned>(intOf(properties, "BuffId"));
}

void SkillAtomAddBuff::onStart() {
    SkillAtom::onStart();
    FightingRole* attacker = getAttackerCard();
    FightingRole* target = getRelativeRoleCard(m_target);
    if (!attacker || !target || target->isDead())
        return;
    BuffDbInfo buff;
    // The row is loaded for its effect type, which picks the resistance to subtract.
    BuffDb::loadDbInfo(m_buffId, buff);
    // A chance of 60 against a resistance of 20 leaves 40. A result below 0 fails on every roll.
    const int chance = attacker->getSkillAddBuffProbability(getSkillId()) -
                       resistanceOf(target->getBattleAttrInfo(), buff.effectType);
    if (Helper::randomIndex(100) > chance)
        return;
    target->addBuff(m_buffId, attacker->getSkillAddBuffValue(getSkillId(), m_buffId),
                    attacker->getSkillAddBuffRound(getSkillId(), m_buffId), getSkillId());
}
