#pragma once

#include "base/Ref.h"
#include "battle/BattlePhase.h"
#include "battle/KivBattlePrepareLayer.h"

// Phase 0: the start banner. It ends on the first frame the banner is hidden; its end begins the tutorials
// of three story steps.
class BattlePhasePrepare final : public BattlePhase {
public:
    static constexpr int kBannerZOrder = 20;

    BattlePhasePrepare() : BattlePhase(BATTLE_PHASE_PREPARE) {}
    ~BattlePhasePrepare() override;

    KivBattlePrepareLayer* getPrepareLayer() const { return m_banner.get(); }

protected:
    // The banner on the battle's parent layer.
    void onStart() override;
    void onUpdate(float dt) override;
    // Story step 4010103 begins tutorial 5; 4010203 tutorial 10 once 9 was shown; 4010402 tutorial 19 once 18
    // was shown.
    void onStop() override;

private:
    ox::RefPtr<KivBattlePrepareLayer> m_banner;
};
