/*
 * Picks a new defender from the living fighters of the side opposed to the attacker and hands it
 * to the skill. The attacker's role type decides which side is searched, and the parsed type
 * decides how one is picked.
 */
#include "skill/SkillAtomNextEnemy.h"

#include "Helper.h"
#include "battle/BattlePhaseDataCenter.h"
#include "battle/FightRoleType.h"
#include "battle/FightingRole.h"
#include "skill/Skill.h"

void SkillAtomNextEnemy::onParseProperties(const SkillAtomProperties& properties) {
    m_type = textOf(properties, "NextEnemyType");
}

void SkillAtomNextEnemy::onStart() {
    SkillAtom::onStart();
    const BattlePhaseDataCenter* center = BattlePhaseDataCenter::getInstance();
    const FightingRole* attacker = getAttackerCard();
    Skill* skill = getSkill();
    if (!center || !attacker || !skill)
        return;
    BattleFighters candidates;
    const int count = attacker->getRoleType() == FIGHT_ROLE_TYPE_MONSTER ? center->getPlayerAlive(candidates)
                                                                           : center->getMonsterAlive(candidates);
    // Checked before the type is looked at, so a skill without enemies ends whatever the type. It
    // also keeps the random pick below from an empty list.
    if (count == 0) {
        skill->forceEnd();
        return;
    }
    FightingRole* chosen = nullptr;
    if (m_type == "successive") {
        for (int i = 0; i < count && !chosen; ++i)
            if (!candidates[i]->isDamaged())
                chosen = candidates[i];
    } else if (m_type != "random") {
        return;
    }
    // Reached without a choice by "random", and by "successive" when each candidate is already
    // damaged.
    if (!chosen)
        chosen = candidates[Helper::randomIndex(count)];
    BattleFighters defenders{};
    defenders[0] = chosen;
    skill->resetDefender(defenders);
}
