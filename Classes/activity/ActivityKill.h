#pragma once

#include "activity/ActivityBase.h"
#include "activity/ActivityReferenceEconomyDb.h"
#include "save/Savable.h"

// The level-challenge activity ("ActivityKill"): every cleared level (and every pass of a level sweep)
// counts one run while the activity is unlocked; once the day's runs are done an award of experience pills
// can be received once. Saved under "ActivityKillTime" and "ActivityKill" (finish count and award state),
// restored on the same day only.
class ActivityKill final : public Savable, public ActivityBase {
public:
    ActivityKill();
    ~ActivityKill() override = default;

    // A cleared level (game event 4) counts a run, up to the day's runs.
    void onGameEventNotify(GameEventType type, int param, int count) override;
    bool hasReceivableAwards() const override;
    // The award waits again, and the screen is told.
    void doReset() override;
    // The award: the day's reference experience times the row's ratio, as pills.
    void getContributionExpDan(ItemBoxCellInfo& out) const;
    // Grants the pills once the day's runs are done and the award waits; true when granted.
    bool onAwards();

    void doSave(SaveFile* file) override;
    void doLoad();
};
