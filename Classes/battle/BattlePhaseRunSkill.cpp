/*
 * Runs the skill and targets already chosen in the data centre. The start step builds the skill
 * and charges its cost, updates drive it to its end, and the stop step either counts the use or
 * undoes the charge. The id, cost and kind of points are kept from the start, so a refund matches
 * what was paid.
 */
#include "battle/BattlePhaseRunSkill.h"

#include "battle/BattlePhaseDataCenter.h"
#include "battle/FightRoleType.h"
#include "battle/FightingRole.h"
#include "direct/PrizeMissionManager.h"
#include "skill/Skill.h"

BattlePhaseRunSkill::BattlePhaseRunSkill() : BattlePhase(BATTLE_PHASE_RUN_SKILL) {}

BattlePhaseRunSkill::~BattlePhaseRunSkill() = default;

void BattlePhaseRunSkill::onStart() {
    BattlePhaseDataCenter* center = BattlePhaseDataCenter::getInstance();
    FightingRole* attacker = center ? center->getAttacker() : nullptr;
    if (!attacker)
        return;
    m_skillId = center->getSelectedSkillId();
    BattleFighters defenders;
    center->getTargetSelectionInfo().getDefenders(defenders);
    const int roleType = attacker->getRoleType();
    m_skill = std::make_unique<Skill>(m_skillId, attacker->getSkillLevel(m_skillId),
                                      roleType == FIGHT_ROLE_TYPE_HERO);
    m_skill->setAttacker(attacker);
    m_skill->setDefender(defenders);
    // Other fighters, such as assisters, run their skill without paying or entering the history.
    if (roleType != FIGHT_ROLE_TYPE_HERO && roleType != FIGHT_ROLE_TYPE_PET)
        return;
    const SkillInfo* skill = attacker->getFightSkillById(static_cast<int>(m_skillId));
    // Set even when the skill's data is not found; the cost is then 0 and the refund gives back 0.
    m_paid = true;
    m_auxiliary = skill && skill->isAuxiliarySkill();
    m_cost = skill ? skill->getUpgradeInfo().usePoint : 0;
    if (m_auxiliary)
        center->decYellowPoint(m_cost);
    else
        center->decBluePoint(m_cost);
    center->addToPlayerSkillHistory(m_skillId);
}

void BattlePhaseRunSkill::onUpdate(float dt) {
    if (m_skill)
        m_skill->update(dt);
    // Checked after the update, so the phase ends in the same frame as the skill.
    if (!m_skill || m_skill->isEnd())
        setEnd();
}

void BattlePhaseRunSkill::onStop() {
    BattlePhaseDataCenter* center = BattlePhaseDataCenter::getInstance();
    if (!center)
        return;
    // A skill that was not cancelled counts whoever used it, paid or not.
    if (!center->isCancelSkill()) {
        PrizeMissionManager::getInstance()->addSkillUseTimes(m_skillId);
        return;
    }
    if (!m_paid)
        return;
    center->removeFromSkillHistory(m_skillId);
    // The first argument is the blue points and the second the yellow ones, mirroring the charge:
    // an auxiliary skill of cost 2 gets back (0, 2), another one (2, 0).
    if (m_auxiliary)
        center->addSkillPoint(0, m_cost);
    else
        center->addSkillPoint(m_cost, 0);
}
