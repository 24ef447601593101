/*
 * Maps a phase type number to a newly allocated phase object. The switch builds one concrete class
 * for each type it knows and starts nothing: the object comes back as constructed, and the phase's
 * own start, update and stop steps do the work later.
 */
#include "battle/BattlePhaseFactory.h"

#include "battle/BattlePhaseActionSelection.h"
#include "battle/BattlePhaseAttackerSelection.h"
#include "battle/BattlePhaseAuto.h"
#include "battle/BattlePhaseBuffEffect.h"
#include "battle/BattlePhaseGetAway.h"
#include "battle/BattlePhaseMonsterAi.h"
#include "battle/BattlePhasePrepare.h"
#include "battle/BattlePhaseRunSkill.h"

BattlePhase* BattlePhaseFactory::creatyByType(int type) {
    switch (type) {
        case BATTLE_PHASE_PREPARE:
            return new BattlePhasePrepare();
        case BATTLE_PHASE_ATTACKER_SELECTION:
            return new BattlePhaseAttackerSelection();
        case BATTLE_PHASE_BUFF_EFFECT:
            return new BattlePhaseBuffEffect();
        case BATTLE_PHASE_ACTION_SELECTION:
            return new BattlePhaseActionSelection();
        case BATTLE_PHASE_RUN_SKILL:
            return new BattlePhaseRunSkill();
        case BATTLE_PHASE_MONSTER_AI:
            return new BattlePhaseMonsterAi();
        case BATTLE_PHASE_AUTO:
            return new BattlePhaseAuto();
        case BATTLE_PHASE_GET_AWAY:
            return new BattlePhaseGetAway();
        // A type with no case is not an error here, so the caller must check for null before using
        // the result.
        default:
            return nullptr;
    }
}
