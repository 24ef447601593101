#pragma once

#include "battle/BattlePhase.h"

// Phase 1: the turn order picks the next attacker (BattlePhaseDataCenter::selectNextAttacker); it ends at
// once.
class BattlePhaseAttackerSelection final : public BattlePhase {
public:
    BattlePhaseAttackerSelection() : BattlePhase(BATTLE_PHASE_ATTACKER_SELECTION) {}

protected:
    void onStart() override;
    void onUpdate(float /*dt*/) override {}
    void onStop() override {}
};
