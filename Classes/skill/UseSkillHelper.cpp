#include "skill/UseSkillHelper.h"

#include "battle/BattlePhaseDataCenter.h"
#include "battle/FightingRole.h"

namespace {
constexpr int kReviveEffectType = 7;
}

bool UseSkillHelper::canUseSkill(FightingRole* attacker, unsigned skillId,
                                 const TargetSelectionInfo& choice) {
    if (!attacker)
        return false;
    if (choice.enemy)
        return !choice.enemy->isDead();
    if (!choice.ally)
        return false;
    if (attacker->getSkillEffectType(skillId) == kReviveEffectType)
        return choice.ally->isDead();
    return !choice.ally->isDead();
}
