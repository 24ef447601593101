/*
 * Hands the turn to the next fighter and ends inside its own start.
 */
#include "battle/BattlePhaseAttackerSelection.h"

#include "battle/BattlePhaseDataCenter.h"

void BattlePhaseAttackerSelection::onStart() {
    if (BattlePhaseDataCenter* center = BattlePhaseDataCenter::getInstance())
        center->selectNextAttacker();
    setEnd();
}
