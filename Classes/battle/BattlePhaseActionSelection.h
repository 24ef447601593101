#pragma once

#include "base/Ref.h"
#include "battle/BattlePhase.h"
#include "scene/Node.h"

// Phase 3: the player chooses. The normal attack is selected with no target; in manual mode the skill bar
// shows the attacker's skills and a flag marks the attacker. It ends once auto mode is on, or once a skill
// and a target are chosen.
class BattlePhaseActionSelection final : public BattlePhase {
public:
    BattlePhaseActionSelection() : BattlePhase(BATTLE_PHASE_ACTION_SELECTION) {}
    ~BattlePhaseActionSelection() override;

    ox::Node* getAttackerFlag() const { return m_attackerFlag.get(); }

protected:
    void onStart() override;
    void onUpdate(float dt) override;
    // Every player fighter's and every living monster's target flag hides at opacity 255; the skill bar
    // hides; the attacker flag goes.
    void onStop() override;

private:
    ox::RefPtr<ox::Node> m_attackerFlag;
};
