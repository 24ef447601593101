/*
 * Resolves one hit from start to finish when the atom starts. The dodge roll comes first and can
 * end the hit; then the base damage is scaled by the elements, possibly made critical, and taken
 * from the target. The damage marks left on the fighters tell the skill's other atoms how it went.
 */
#include "skill/SkillAtomDamage.h"

#include <algorithm>
#include <string>

#include "Helper.h"
#include "base/EventLog.h"
#include "battle/FightingRole.h"
#include "skill/SkillInfo.h"

namespace {

constexpr int kPhysicalDamageType = 1;
constexpr int kUndodgeableEffectType = 8;

// The target's defence against an element, 0 for none.
int elementDefence(const RoleBattleAttrInfo& attributes, int element) {
    switch (element) {
        case WUXING_TYPE_METAL:
            return attributes.metalDefense;
        case WUXING_TYPE_WOOD:
            return attributes.woodDefense;
        case WUXING_TYPE_WATER:
            return attributes.waterDefense;
        case WUXING_TYPE_FIRE:
            return attributes.fireDefense;
        case WUXING_TYPE_EARTH:
            return attributes.earthDefense;
        default:
            return 0;
    }
}

}  // namespace

int SkillAtomDamage::evadeRateForGap(int evadeRate, int gap) {
    // The larger gap is tested first. With a rate of 15, a gap of 4 keeps 15, a gap of 5 gives 7
    // by integer division and a gap of 10 gives 1.
    if (gap > 9)
        return 1;
    if (gap > 4)
        return evadeRate / 2;
    return evadeRate;
}

void SkillAtomDamage::onParseProperties(const SkillAtomProperties& properties) {
    m_target = textOf(properties, "RelativeRoleCard");
    m_addHp = intOf(properties, "AddHp");
}

void SkillAtomDamage::onStart() {
    SkillAtom::onStart();
    FightingRole* attacker = getAttackerCard();
    FightingRole* target = getRelativeRoleCard(m_target);
    if (!attacker || !target)
        return;
    const SkillInfo* skill = getSkillInfo();
    // Without a skill record all three values are 0, so the hit cannot be dodged and has no
    // element of its own.
    const int damageType = skill ? skill->getDbInfo().damageType : 0;
    const int effectType = skill ? skill->getDbInfo().effectType : 0;
    const int skillElement = skill ? skill->getSkillWuxing() : 0;
    const RoleBattleAttrInfo attackerAttributes = attacker->getBattleAttrInfo();
    const RoleBattleAttrInfo targetAttributes = target->getBattleAttrInfo();
    const int base = attacker->getSkillDamageValue(getSkillId(), target);

    if (damageType == kPhysicalDamageType && effectType != kUndodgeableEffectType && !target->isFrozen()) {
        const int evade =
            evadeRateForGap(targetAttributes.evadeRate, attacker->getLevel() - target->getLevel());
        // A rate of 15 dodges on rolls 0 to 14.
        if (evade > Helper::randomIndex(100)) {
            target->playEvadeEffect();
            target->setDamageFail(true);
            attacker->setDamageFail(true);
            ox::EventLog::emit("battle", "evade " + target->getBattleName() + " skill " +
                                             std::to_string(getSkillId()));
            // Leaving here means a miss neither wakes the target nor gives the attacker HP.
            return;
        }
    }
    target->wakeUp();

    const auto targetElement = static_cast<WuxingType>(targetAttributes.wuxing);
    float factor = 1.0f;
    if (Helper::isRestrict(static_cast<WuxingType>(attackerAttributes.wuxing), targetElement))
        factor *= kRestraintFactor;
    if (Helper::isRestrict(static_cast<WuxingType>(skillElement), targetElement))
        factor *= kRestraintFactor;
    // The defence is subtracted from the factor as percentage points. With both restraints 1.2 *
    // 1.2 = 1.44, and a defence of 50 leaves 0.94, which the floor below lifts to 1, so a base of
    // 200 stays 200.
    if (skillElement >= WUXING_TYPE_METAL && skillElement <= WUXING_TYPE_EARTH)
        factor -= static_cast<float>(elementDefence(targetAttributes, skillElement)) / 100.0f;
    factor = std::max(factor, 1.0f);
    int damage = static_cast<int>(static_cast<float>(base) * factor);

    // One roll both decides the critical and sizes it: a roll of 40 multiplies by 1.3 + 0.2 = 1.5,
    // turning 200 into 300. A higher critical rate therefore also allows stronger criticals.
    const int roll = Helper::randomIndex(100);
    const bool critical = attackerAttributes.criticalStrikeRate >= roll;
    if (critical)
        damage = static_cast<int>(damage * (kCriticalBase + roll * 0.5 / 100));
    // Guards against a base of 0 or less and against fractions cut off by the casts.
    damage = std::max(damage, 1);
    target->decHp(damage, critical, getSkillId());
    target->setDamaged(true);
    if (m_addHp > 0)
        attacker->addHp(m_addHp);
}
