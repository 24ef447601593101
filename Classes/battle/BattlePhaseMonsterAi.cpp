#include "battle/BattlePhaseMonsterAi.h"

#include "battle/BattleLaterLink.h"
#include "battle/BattlePhaseDataCenter.h"

void BattlePhaseMonsterAi::onStart() {
    const BattlePhaseDataCenter* center = BattlePhaseDataCenter::getInstance();
    m_skillEnded = BattleLaterLink::runSkill("monster turn", 0, 0, false,
                                             center ? center->getAttacker() : nullptr, BattleFighters{});
}
