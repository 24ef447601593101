#pragma once

#include "benefit/Benefit7DaysDb.h"

class BenefitInfoChangeEvent;

enum Benefit7DaysState {
    BENEFIT_7DAYS_OBTAINABLE = 0,
    BENEFIT_7DAYS_NOT_YET = 1,
    BENEFIT_7DAYS_OBTAINED = 2,
};

// One day of the seven-day rewards: its row, its state and when it was obtained (internet time; 0 = not).
class Benefit7DaysInfo final {
public:
    Benefit7DaysState getState() const { return m_state; }
    void setState(Benefit7DaysState state) { m_state = state; }
    unsigned getObtainTime() const { return m_obtainTime; }
    void setObtainTime(unsigned time) { m_obtainTime = time; }
    const Benefit7DaysDbInfo& getDbInfo() const { return m_dbInfo; }
    void setDbInfo(const Benefit7DaysDbInfo& row) { m_dbInfo = row; }
    // The day cell showing it; not owned.
    BenefitInfoChangeEvent* getBeneifitInfoEvent() const { return m_event; }
    void setBeneifitInfoEvent(BenefitInfoChangeEvent* event) { m_event = event; }

    // Grants award 1, then award 2, each when it names an item. The state is the caller's to change.
    void doReceiveAwards() const;

private:
    Benefit7DaysDbInfo m_dbInfo;
    Benefit7DaysState m_state = BENEFIT_7DAYS_NOT_YET;
    unsigned m_obtainTime = 0;
    BenefitInfoChangeEvent* m_event = nullptr;
};
