#pragma once

#include "base/Ref.h"
#include "battle/BattlePhase.h"
#include "scene/Node.h"

// Phase 9: an escape attempt that succeeds when a roll of 0 to 99 lies below the escape rate; its popup tells
// the player and a success leaves the battle. No transition of the machine leads here.
class BattlePhaseGetAway final : public BattlePhase {
public:
    BattlePhaseGetAway() : BattlePhase(BATTLE_PHASE_GET_AWAY) {}
    ~BattlePhaseGetAway() override;

    bool isSuccess() const { return m_success; }

protected:
    void onStart() override;
    // Ends once the popup is no longer shown.
    void onUpdate(float dt) override;
    // A success pops the battle scene.
    void onStop() override;

private:
    bool m_success = false;
    ox::RefPtr<ox::Node> m_popup;
};
