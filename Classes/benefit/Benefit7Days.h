#pragma once

#include <ctime>
#include <vector>

#include "benefit/Benefit7DaysInfo.h"
#include "save/Savable.h"

class TipsEvent;

// The seven-day rewards: day 1 can be taken at once, each later day on a later local calendar day than the
// day before it was taken. Created by the benefits manager once an internet time is known; saved under
// "Benefit7DaysInfo" as (day id, state, obtain time) triples in table order.
class Benefit7Days final : public Savable {
public:
    Benefit7Days();
    ~Benefit7Days() override = default;

    // The first day with that id, or null.
    Benefit7DaysInfo* getBenefit7DaysInfo(int dayId);
    const std::vector<Benefit7DaysInfo>& getInfos() const { return m_infos; }
    // Day 1 (or below): not obtained yet. A later day: the day before was obtained on another local date
    // than today's and this one was not.
    bool isTodayCanObtain(int dayId);
    // Every day that can be obtained today becomes obtainable and its cell is told; never back to "not yet".
    void updateState();
    bool hasReceivableBenefit7DaysAwards() const;
    void setTipsEvent(TipsEvent* event) { m_tipsEvent = event; }
    // Tells the hint listener, when there is one.
    void tipsCallBack();
    // The local calendar time of a time in seconds.
    static tm getTimeFromSecond(unsigned time);

    void doSave(SaveFile* file) override;
    void doLoad();

private:
    std::vector<Benefit7DaysInfo> m_infos;
    TipsEvent* m_tipsEvent = nullptr;
};
