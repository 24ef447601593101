#pragma once

#include "activity/ActivityBase.h"
#include "activity/ActivityEscortDb.h"
#include "save/Savable.h"

// The escort activity ("ActivityEscort"): a caravan travels between two of eight places and meets random
// events on the way (a fight or a lucky coin find); a finished run pays coins and experience. Its screen
// drives each run; the activity draws the route, the events and the fights and keeps the day's runs, saved
// under "ActivityEscortTime" and "ActivityEscortFinishTimes" and restored on the same day only.
class ActivityEscort final : public Savable, public ActivityBase {
public:
    static constexpr int kPlaceCount = 8;

    enum EventType {
        ESCORT_EVENT_FIGHT = 0,
        ESCORT_EVENT_LUCKY_COIN = 1,
    };

    ActivityEscort();
    ~ActivityEscort() override = default;

    // Draws a from place, then a to place until it differs.
    void randomEscortPath();
    int getFromPlace() const { return m_fromPlace; }
    int getToPlace() const { return m_toPlace; }
    // A fight or a lucky coin, evenly.
    EventType randomEscortEventType();
    // Picks one fight of the hero's level band (the level cut to 30, then down to a multiple of 5) as the
    // current fight; without rows for the band the current fight stays. Returns the current fight.
    const ActivityEscortDbInfo& randomFightInfo();
    // All zero before the first pick.
    const ActivityEscortDbInfo& getFightInfo() const { return m_fightInfo; }
    // 100 to 999 coins, or 1000 for a draw below 100; kept as the current find.
    int randomLuckyCoin();
    int getLuckyCoin() const { return m_luckyCoin; }
    // The pay of one finished run: the day's reference coins and experience times the row's ratios, shared
    // over its runs (0 for a row without runs).
    int getRewardCoin() const;
    int getRewardExp() const;

    void doSave(SaveFile* file) override;
    void doLoad();

private:
    int m_fromPlace = 0;
    int m_toPlace = kPlaceCount - 1;
    ActivityEscortDbInfo m_fightInfo;
    int m_luckyCoin = 0;
};
