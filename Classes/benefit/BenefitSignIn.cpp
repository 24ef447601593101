/*
 * Keeps seven signed marks and a row index for the current week and derives each day's state from
 * them and today's weekday. The saved sign-in time decides whether the week has changed: loading
 * the week's row compares it with the internet time and moves the index on. A time of 0 means "not
 * started", which both the loading and the reset rely on. The state is worked out at each
 * question, so a missed day is never stored.
 */
#include "benefit/BenefitSignIn.h"

#include <ctime>
#include <string>

#include "Helper.h"
#include "base/Log.h"
#include "benefit/BenefitSignInEvent.h"
#include "save/SaveFile.h"

namespace {

bool isDay(int day) {
    return day >= 0 && day < BenefitSignIn::kDays;
}

// The local 2015-10-26 00:00:00, a Monday: week 0 of the sign-in.
time_t weekBase() {
    tm base{};
    base.tm_year = 2015 - 1900;
    base.tm_mon = 9;
    base.tm_mday = 26;
    base.tm_isdst = -1;
    return mktime(&base);
}

}  // namespace

// The saved time and index must be in place before the row is chosen, because they decide whether
// the next row is due.
BenefitSignIn::BenefitSignIn() {
    doLoad();
    loadBenefitSignInInfo();
}

int BenefitSignIn::conventToWeekdays(unsigned time) {
    // tm_wday counts from Sunday 0, so Monday gives (1 + 6) % 7 = 0 and Sunday gives (0 + 6) % 7 =
    // 6.
    return (Helper::getLocalTime(time).tm_wday + 6) % 7;
}

int BenefitSignIn::dayDistance(unsigned time) {
    return static_cast<int>((static_cast<double>(time) - static_cast<double>(weekBase())) / 86400.0);
}

bool BenefitSignIn::isInSameWeek(unsigned a, unsigned b) {
    // 8.5 days after the base gives day 8 and week 8 / 7 = 1. A negative distance becomes a huge
    // unsigned number, so a time of 0 matches no present week.
    return static_cast<unsigned>(dayDistance(a)) / 7 == static_cast<unsigned>(dayDistance(b)) / 7;
}

int BenefitSignIn::getWeekday() const {
    return conventToWeekdays(Helper::getInternetTime());
}

int BenefitSignIn::getBenefitSignInState(int day) const {
    if (!isDay(day))
        return 0;
    // The mark is tested before the weekday, so today stops being receivable as soon as it is
    // signed.
    if (m_signed[day])
        return BENEFIT_SIGN_IN_SIGNED;
    const int today = getWeekday();
    if (day < today)
        return BENEFIT_SIGN_IN_MISSED;
    return day == today ? BENEFIT_SIGN_IN_TODAY : BENEFIT_SIGN_IN_LATER;
}

void BenefitSignIn::setBenefitSignInState(int day, bool isSigned) {
    if (isDay(day))
        m_signed[day] = isSigned;
}

BenefitAwardInfo BenefitSignIn::getInfoByWeekIndex(int day) const {
    return isDay(day) ? m_awards[day] : BenefitAwardInfo();
}

void BenefitSignIn::onSignInUpdate() {
    if (m_event)
        m_event->onSignInUpdate();
}

bool BenefitSignIn::hasReceivableSignInAwards() const {
    for (int day = 0; day < kDays; ++day)
        if (getBenefitSignInState(day) == BENEFIT_SIGN_IN_TODAY)
            return true;
    return false;
}

void BenefitSignIn::loadBenefitSignInInfo() {
    std::vector<BenefitSignInOneWeekInfo> weeks;
    BenefitSignInDb::loadBenefitSignInDbInfo(weeks);
    const unsigned now = Helper::getInternetTime();
    if (m_signInTime == 0)
        m_signInTime = now;
    // With four rows, index 2 moves to 3 and index 3 goes back to 0. The size is cast to int
    // before the subtraction so that an empty table gives -1 and does not wrap.
    if (!isInSameWeek(m_signInTime, now)) {
        // However many weeks passed, the next row only.
        m_weekIndex = m_weekIndex < static_cast<int>(weeks.size()) - 1 ? m_weekIndex + 1 : 0;
        // Zero lies in no present week, so reset() sees it and clears the marks. The next call
        // then starts from the current time and does not move the row a second time.
        m_signInTime = 0;
    }
    if (m_weekIndex < 0 || m_weekIndex >= static_cast<int>(weeks.size())) {
        if (!weeks.empty())
            ox::logError("BenefitSignIn: \"benefit_sign_in\" has no row %d; no awards this week",
                         m_weekIndex);
        for (BenefitAwardInfo& award : m_awards)
            award = BenefitAwardInfo();
        return;
    }
    for (int day = 0; day < kDays; ++day)
        m_awards[day] = weeks[static_cast<size_t>(m_weekIndex)].awards[day];
}

void BenefitSignIn::reset() {
    // This has to run before the week test below, which depends on the time it leaves behind.
    loadBenefitSignInInfo();
    if (!isInSameWeek(m_signInTime, Helper::getInternetTime()))
        for (bool& day : m_signed)
            day = false;
}

void BenefitSignIn::doSave(SaveFile* file) {
    if (!file)
        return;
    std::vector<unsigned> flags;
    for (bool day : m_signed)
        flags.push_back(day ? 1u : 0u);
    file->setStringItem("BenefitSignInState", SaveFile::combineUintValues(flags));
    file->setUintItem("BenefitSignInTime", m_signInTime);
    file->setUintItem("BenefitSignInIndex", static_cast<unsigned>(m_weekIndex));
}

void BenefitSignIn::doLoad() {
    const SaveFile* file = SaveFile::getInstance();
    if (!file || !file->isValid())
        return;
    const unsigned saved = file->getUintItem("BenefitSignInTime");
    // Marks from another week are not restored, but the saved time and index are taken over
    // regardless, since loadBenefitSignInInfo() needs them to notice the new week.
    if (isInSameWeek(saved, Helper::getInternetTime())) {
        const std::vector<unsigned> flags =
            SaveFile::splitUnitValue(file->getStringItem("BenefitSignInState").c_str());
        for (size_t day = 0; day < flags.size() && day < static_cast<size_t>(kDays); ++day)
            m_signed[day] = flags[day] != 0;
    }
    m_signInTime = saved;
    m_weekIndex = static_cast<int>(file->getUintItem("BenefitSignInIndex"));
}
