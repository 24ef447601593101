#pragma once

#include <vector>

#include "benefit/BenefitSignInDb.h"
#include "save/Savable.h"

class BenefitSignInEvent;

// The state of one weekday of the sign-in week.
enum BenefitSignInState {
    BENEFIT_SIGN_IN_TODAY = 1,   // today, not signed yet
    BENEFIT_SIGN_IN_SIGNED = 2,  // signed
    BENEFIT_SIGN_IN_LATER = 3,   // a later day of this week
    BENEFIT_SIGN_IN_MISSED = 4,  // an earlier day of this week, not signed
};

// The weekly sign-in: one award per weekday, Monday first, from the row of "benefit_sign_in" of the week
// index; each new week takes the next row (after the last, the first again). Weeks and weekdays are local
// calendar weeks of the internet time. Created by the benefits manager once an internet time is known; saved
// under "BenefitSignInTime", "BenefitSignInState" and "BenefitSignInIndex".
class BenefitSignIn final : public Savable {
public:
    static constexpr int kDays = BenefitSignInOneWeekInfo::kDays;

    BenefitSignIn();
    ~BenefitSignIn() override = default;

    // BenefitSignInState of weekday `day` (0 = Monday); 0 for a day outside the week.
    int getBenefitSignInState(int day) const;
    // Marks the weekday signed or not; nothing for a day outside the week.
    void setBenefitSignInState(int day, bool isSigned);
    // The award of weekday `day`; no award for a day outside the week.
    BenefitAwardInfo getInfoByWeekIndex(int day) const;
    // Today's weekday of the internet time, Monday 0.
    int getWeekday() const;
    int getWeekIndex() const { return m_weekIndex; }
    unsigned getSignInTime() const { return m_signInTime; }
    void setSignInTime(unsigned time) { m_signInTime = time; }

    // The local weekday of a time, Monday 0 to Sunday 6.
    static int conventToWeekdays(unsigned time);
    // Whole days since the local 2015-10-26 00:00:00 (a Monday), truncated toward zero.
    static int dayDistance(unsigned time);
    // The two times fall in the same Monday-to-Sunday week; a time before the base date never shares the
    // current week.
    static bool isInSameWeek(unsigned a, unsigned b);

    void setEvent(BenefitSignInEvent* event) { m_event = event; }
    // Tells the listener, when there is one.
    void onSignInUpdate();
    // At a change of day: the week's row again, and in a new week every day unsigned.
    void reset();
    bool hasReceivableSignInAwards() const;
    // Reads the week rows; starts the sign-in time when none is set and moves to the next row in a new week.
    void loadBenefitSignInInfo();

    void doSave(SaveFile* file) override;
    void doLoad();

private:
    BenefitAwardInfo m_awards[kDays];
    unsigned m_signInTime = 0;
    bool m_signed[kDays] = {};
    int m_weekIndex = 0;
    BenefitSignInEvent* m_event = nullptr;
};
