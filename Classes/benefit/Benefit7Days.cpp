/*
 * Runs a chain of daily rewards: one entry per table row, restored from the save and then opened
 * where the rules allow. A day opens only when the day before it was obtained on another calendar
 * day, so the entries depend on each other through their states and obtain times. The stored
 * states do not follow the clock by themselves; updateState has to run for a new day to open.
 * Saving and loading use three numbers per day.
 */
#include "benefit/Benefit7Days.h"

#include "Helper.h"
#include "benefit/BenefitInfoChangeEvent.h"
#include "benefit/TipsEvent.h"
#include "save/SaveFile.h"

namespace {

// A saved list shorter than one triple holds nothing to restore.
constexpr size_t kMinSavedValues = 3;

}  // namespace

Benefit7Days::Benefit7Days() {
    std::vector<Benefit7DaysDbInfo> rows;
    Benefit7DaysDb::loadBenefit7DaysDbInfo(rows);
    for (const Benefit7DaysDbInfo& row : rows) {
        Benefit7DaysInfo info;
        info.setDbInfo(row);
        m_infos.push_back(info);
    }
    // The entries must exist before doLoad can fill them, and updateState must come after it,
    // since it judges by the restored states and times.
    doLoad();
    updateState();
}

Benefit7DaysInfo* Benefit7Days::getBenefit7DaysInfo(int dayId) {
    for (Benefit7DaysInfo& info : m_infos)
        if (info.getDbInfo().dayId == dayId)
            return &info;
    return nullptr;
}

bool Benefit7Days::isTodayCanObtain(int dayId) {
    const Benefit7DaysInfo* day = getBenefit7DaysInfo(dayId);
    if (!day || day->getState() == BENEFIT_7DAYS_OBTAINED)
        return false;
    // The first day has no predecessor to wait for.
    if (dayId < 2)
        return true;
    const Benefit7DaysInfo* before = getBenefit7DaysInfo(dayId - 1);
    // If day 2 was obtained on Monday, day 3 stays closed for the rest of Monday and can open on
    // Tuesday. A missing row for the day before keeps the day closed.
    return before && before->getState() == BENEFIT_7DAYS_OBTAINED &&
           !Helper::isInSameDay(before->getObtainTime(), Helper::getInternetTime());
}

// Only ever moves a day to obtainable. A day that is already obtainable passes the test again, so
// its listener is called on each run; listeners must not add or remove entries, as the loop is
// still going.
void Benefit7Days::updateState() {
    for (Benefit7DaysInfo& info : m_infos) {
        if (!isTodayCanObtain(info.getDbInfo().dayId))
            continue;
        info.setState(BENEFIT_7DAYS_OBTAINABLE);
        if (BenefitInfoChangeEvent* event = info.getBeneifitInfoEvent())
            event->onBenefitInfoChange();
    }
}

// Reads the stored states only, so the answer is as fresh as the last updateState.
bool Benefit7Days::hasReceivableBenefit7DaysAwards() const {
    for (const Benefit7DaysInfo& info : m_infos)
        if (info.getState() == BENEFIT_7DAYS_OBTAINABLE)
            return true;
    return false;
}

void Benefit7Days::tipsCallBack() {
    if (m_tipsEvent)
        m_tipsEvent->tipsCallBack();
}

tm Benefit7Days::getTimeFromSecond(unsigned time) {
    return Helper::getLocalTime(time);
}

void Benefit7Days::doSave(SaveFile* file) {
    if (!file)
        return;
    // Day id, state, obtain time, in the order doLoad expects.
    std::vector<unsigned> values;
    for (const Benefit7DaysInfo& info : m_infos) {
        values.push_back(static_cast<unsigned>(info.getDbInfo().dayId));
        values.push_back(static_cast<unsigned>(info.getState()));
        values.push_back(info.getObtainTime());
    }
    file->setStringItem("Benefit7DaysInfo", SaveFile::combineUintValues(values));
}

void Benefit7Days::doLoad() {
    const SaveFile* file = SaveFile::getInstance();
    if (!file || !file->isValid())
        return;
    const std::vector<unsigned> values =
        SaveFile::splitUnitValue(file->getStringItem("Benefit7DaysInfo").c_str());
    if (values.size() < kMinSavedValues)
        return;
    // With seven values two triples are read and the seventh is ignored.
    for (size_t i = 0; i + 2 < values.size(); i += 3) {
        Benefit7DaysInfo* info = getBenefit7DaysInfo(static_cast<int>(values[i]));
        // Days that the table does not have are skipped.
        if (!info)
            continue;
        const unsigned state = values[i + 1];
        // A saved number above the obtained state is no state known here and falls back to not
        // yet.
        info->setState(state <= BENEFIT_7DAYS_OBTAINED ? static_cast<Benefit7DaysState>(state)
                                                       : BENEFIT_7DAYS_NOT_YET);
        info->setObtainTime(values[i + 2]);
    }
}
