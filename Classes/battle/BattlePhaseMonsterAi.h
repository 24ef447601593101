#pragma once

#include "battle/BattlePhase.h"

// Phase 6: a monster's turn; the monster chooses its skill and targets and the skill runs. Ends when the
// skill has ended. No points are spent or gained.
class BattlePhaseMonsterAi final : public BattlePhase {
public:
    BattlePhaseMonsterAi() : BattlePhase(BATTLE_PHASE_MONSTER_AI) {}

protected:
    void onStart() override;
    void onUpdate(float /*dt*/) override {
        if (m_skillEnded)
            setEnd();
    }
    void onStop() override {}

private:
    bool m_skillEnded = false;
};
