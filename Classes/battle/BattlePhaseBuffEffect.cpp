/*
 * Makes the attacker's poison take its toll once, before it acts.
 */
#include "battle/BattlePhaseBuffEffect.h"

#include "battle/BattlePhaseDataCenter.h"
#include "battle/Buff.h"
#include "battle/FightingRole.h"

void BattlePhaseBuffEffect::onStart() {
    const BattlePhaseDataCenter* center = BattlePhaseDataCenter::getInstance();
    FightingRole* attacker = center ? center->getAttacker() : nullptr;
    const Buff* poison = attacker ? attacker->getDebuff() : nullptr;
    if (!poison || poison->getEffectType() != BUFF_EFFECT_TYPE_POISON)
        return;
    // The fraction is dropped: 250 max HP at value 5 gives 12, and 15 max HP gives 0.
    const int loss = attacker->getMaxHp() * poison->getValue() / 100;
    attacker->decHp(loss, false, poison->getSkillId());
    if (attacker->isDead())
        attacker->removeAllbuffs();
}
