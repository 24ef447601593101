#pragma once

#include "battle/BattlePhase.h"

// Phase 8: a pet, an assister or an automatic hero chooses a skill and its targets by itself and the skill
// runs. Ends when the skill has ended; the skill bar hides after it.
class BattlePhaseAuto final : public BattlePhase {
public:
    BattlePhaseAuto() : BattlePhase(BATTLE_PHASE_AUTO) {}

protected:
    void onStart() override;
    void onUpdate(float /*dt*/) override {
        if (m_skillEnded)
            setEnd();
    }
    void onStop() override;

private:
    bool m_skillEnded = false;
};
