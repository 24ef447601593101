/*
 * Narrows a fighter's skills to those castable now and checks chosen targets. The skill queries
 * all run through collect(), which applies usable() and then the caller's own test on the config
 * row. canUseSkill() and canUseSkillByPos() stand apart: they look at neither level nor cooldown,
 * so they don't replace the queries.
 */
#include "skill/UseSkillHelper.h"

#include <functional>

#include "battle/BattlePhaseDataCenter.h"
#include "battle/FightingRole.h"
#include "skill/SkillInfo.h"

namespace {

constexpr int kReviveEffectType = 7;
constexpr int kAllEnemiesTargetType = 3;
constexpr int kOneEnemyTargetType = 1;

// Dereferences the fighter unchecked, so collect() has to rule out null first.
bool usable(FightingRole* fighter, const SkillInfo* skill) {
    return skill && skill->getLevel() >= 1 && !skill->isPassiveSkill() && !fighter->isInCd(skill->getId());
}

// The usable skills that pass the test, in order, into `out`; their number.
int collect(FightingRole* fighter, UseSkillHelper::SkillIds& out,
            const std::function<bool(const SkillConfigDbInfo&)>& test) {
    // Cleared before the null check: getPlayerSkillCanUse() passes an uninitialized array and
    // returns ids[0], which must be 0 when there is no fighter or no match.
    out.fill(0);
    if (!fighter)
        return 0;
    int count = 0;
    // The limit is on accepted skills, not on the index, so a rejected skill takes no slot and
    // writes stay inside the array.
    for (int i = 0; i < fighter->getFightSkillCount() && count < UseSkillHelper::kMaxSkills; ++i) {
        const SkillInfo* skill = fighter->getFightSkillByIndex(i);
        if (usable(fighter, skill) && test(skill->getDbInfo()))
            out[static_cast<size_t>(count++)] = skill->getId();
    }
    return count;
}

}  // namespace

unsigned UseSkillHelper::getPlayerSkillCanUse(FightingRole* fighter, int effectType) {
    SkillIds ids;
    collect(fighter, ids, [effectType](const SkillConfigDbInfo& s) { return s.effectType == effectType; });
    return ids[0];
}

unsigned UseSkillHelper::getPlayerSkillCanUse(FightingRole* fighter, int effectType, int targetType) {
    SkillIds ids;
    collect(fighter, ids, [effectType, targetType](const SkillConfigDbInfo& s) {
        return s.effectType == effectType && s.targetType == targetType;
    });
    return ids[0];
}

int UseSkillHelper::getAllAttackSkillCanUse(FightingRole* fighter, SkillIds& out) {
    return collect(fighter, out, [](const SkillConfigDbInfo& s) { return s.targetType == kAllEnemiesTargetType; });
}

int UseSkillHelper::getSingleAttackSkillCanUse(FightingRole* fighter, SkillIds& out) {
    return collect(fighter, out, [](const SkillConfigDbInfo& s) { return s.targetType == kOneEnemyTargetType; });
}

int UseSkillHelper::getCommonSkillCanUse(FightingRole* fighter, SkillIds& out) {
    return collect(fighter, out,
                   [](const SkillConfigDbInfo& s) { return s.effectType == 2 || s.effectType == 3 || s.effectType == 8; });
}

bool UseSkillHelper::canUseSkill(FightingRole* attacker, unsigned skillId, const TargetSelectionInfo& choice) {
    if (!attacker)
        return false;
    // An enemy takes precedence: when both targets are set, the ally isn't looked at.
    if (choice.enemy)
        return !choice.enemy->isDead();
    if (!choice.ally)
        return false;
    if (attacker->getSkillEffectType(skillId) == kReviveEffectType)
        return choice.ally->isDead();
    return !choice.ally->isDead();
}

bool UseSkillHelper::canUseSkillByPos(const FightingRole* attacker, const FightingRole* target, int posType) {
    // Any position type other than 2 counts as melee. A null fighter counts as not in front, so
    // melee with both null is refused.
    return posType == SKILL_POS_TYPE_RANGED || (attacker && attacker->isPosFront()) ||
           (target && target->isPosFront());
}
