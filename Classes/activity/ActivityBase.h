#pragma once

#include "BItemBox.h"
#include "GameEventCenter.h"
#include "activity/ActivityMainDb.h"

class ActivityInfoChangeEvent;
class ActivityResetEvent;
class SaveFile;

enum ActivityAwardState {
    ACTIVITY_AWARD_NONE = 0,
    ACTIVITY_AWARD_WAITING = 1,  // an award waits for the day's runs
    ACTIVITY_AWARD_RECEIVED = 2,
};

// What every daily activity shares: its "activity" row, the day's finish count, the internet time of its
// last run, its award state and two listeners (not owned). Each activity class has Savable as its first base
// and this as its second, and keeps its own save keys.
class ActivityBase {
public:
    ActivityBase() = default;
    virtual ~ActivityBase() = default;

    // A new day: no runs, no last run, no award, then the activity's own reset.
    void reset();
    virtual void doReset() {}
    virtual bool hasReceivableAwards() const { return false; }
    virtual void onGameEventNotify(GameEventType type, int param, int count) {
        (void)type;
        (void)param;
        (void)count;
    }

    void setActivityDbInfo(const ActivityMainDbInfo& row) { m_dbInfo = row; }
    const ActivityMainDbInfo& getActivityDbInfo() const { return m_dbInfo; }
    int getFinishTimes() const { return m_finishTimes; }
    void setFinishTimes(int times) { m_finishTimes = times; }
    // One more run now, never beyond the row's runs per day.
    void increaseFinishTimes();
    unsigned getDoActivityTime() const { return m_doActivityTime; }
    void setDoActivityTime(unsigned time) { m_doActivityTime = time; }
    ActivityAwardState getActivityAwardsState() const { return m_awardState; }
    void setActivityAwardsState(ActivityAwardState state) { m_awardState = state; }
    // The runs times the points per run.
    int getContribution() const;
    // The row's unlocking story step is complete.
    bool isMissionUnlock() const;
    // The day's runs are all done (at once for a row of 0 runs).
    bool isMissionComplete() const;

    void setActivityInfoChangeEvent(ActivityInfoChangeEvent* event) { m_infoChangeEvent = event; }
    ActivityInfoChangeEvent* getActivityInfoChangeEvent() const { return m_infoChangeEvent; }
    void setActivityResetEvent(ActivityResetEvent* event) { m_resetEvent = event; }
    ActivityResetEvent* getActivityResetEvent() const { return m_resetEvent; }
    // Tells the reset listener, when there is one.
    void fireActivityResetEvent();

    ActivityBase(const ActivityBase&) = delete;
    ActivityBase& operator=(const ActivityBase&) = delete;

    // What one run is worth at the hero's level (the reference economy); 0 without a row, a hero or the
    // table.
    static int getReferenceCoin();
    static int getReferenceExp();
    // The hero's level; 0 without hero data.
    static int getHeroLevel();
    // Pays coins for the reason and experience to the hero; each part only when it is there.
    static void grantCoinAndExp(int coins, ADD_COIN_TYPE reason, int exp);

protected:
    // The open slot when it holds a save whose time under `timeKey` falls on the internet time's day; null
    // otherwise (no slot, a slot never saved, another day). The activities restore the day's state from it.
    static const SaveFile* getSlotSavedToday(const char* timeKey);

private:
    ActivityMainDbInfo m_dbInfo;
    int m_finishTimes = 0;
    unsigned m_doActivityTime = 0;
    ActivityAwardState m_awardState = ACTIVITY_AWARD_NONE;
    ActivityInfoChangeEvent* m_infoChangeEvent = nullptr;
    ActivityResetEvent* m_resetEvent = nullptr;
};
