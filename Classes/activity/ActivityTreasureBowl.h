#pragma once

#include <array>

#include "activity/ActivityBase.h"
#include "save/Savable.h"

// The treasure bowl activity ("ActivityTreasureBowl"): five bowls, each opened once a day for a fifth of the
// day's bowl coins (the screen opens them, counts the run and pays). Saved under "ActivityTreasureBowlState"
// (the five opened flags), "ActivityTreasureBowlSaveTime" and "ActivityTreasureBowlFinishTimes", restored on
// the same day only.
class ActivityTreasureBowl final : public Savable, public ActivityBase {
public:
    static constexpr int kBowlCount = 5;

    ActivityTreasureBowl();
    ~ActivityTreasureBowl() override = default;

    // The day's reference coins times the row's ratio, cut down to a multiple of 5.
    int getTotalBowlCoin() const;
    // What the opened bowls gave: a fifth of the total each.
    int getReceivedCoin() const;
    // Opened; false outside 0 to 4.
    bool getTreasureBowLState(int bowl) const;
    // Ignored outside 0 to 4.
    void setTreasureBowLState(int bowl, bool opened);

    // A bowl is still closed.
    bool hasReceivableAwards() const override;
    // Every bowl closed; the screen is told.
    void doReset() override;

    void doSave(SaveFile* file) override;
    void doLoad();

private:
    static bool isBowl(int bowl) { return bowl >= 0 && bowl < kBowlCount; }

    std::array<bool, kBowlCount> m_opened{};
};
