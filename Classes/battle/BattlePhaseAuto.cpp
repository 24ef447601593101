#include "battle/BattlePhaseAuto.h"

#include "battle/BattleLaterLink.h"
#include "battle/BattlePhaseDataCenter.h"
#include "battle/FightRoleType.h"
#include "battle/FightingRole.h"

void BattlePhaseAuto::onStart() {
    const BattlePhaseDataCenter* center = BattlePhaseDataCenter::getInstance();
    FightingRole* attacker = center ? center->getAttacker() : nullptr;
    const bool hero = attacker && attacker->getRoleType() == FIGHT_ROLE_TYPE_HERO;
    m_skillEnded = BattleLaterLink::runSkill("auto", 0, 0, hero, attacker, BattleFighters{});
}

void BattlePhaseAuto::onStop() {
    BattleLaterLink::skillBar(BattleLaterLink::SkillBarCall::HideSkills);
}
