#pragma once

#include "battle/BattlePhase.h"

// Phase 2: a poisoned attacker loses max HP x the poison's value / 100 before it acts, as damage of the
// skill that poisoned it; one that dies of it loses every buff. It ends at its first update.
class BattlePhaseBuffEffect final : public BattlePhase {
public:
    BattlePhaseBuffEffect() : BattlePhase(BATTLE_PHASE_BUFF_EFFECT) {}

protected:
    void onStart() override;
    void onUpdate(float /*dt*/) override { setEnd(); }
    void onStop() override {}
};
