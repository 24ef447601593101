/*
 * Counts cleared levels toward the day's runs and pays a single pill award for them. Construction
 * starts with the award waiting, then overlays whatever the save slot holds for today. Game events
 * raise the finish count up to the row's total; from there onAwards grants the pills and marks the
 * award received, which blocks a second grant until doReset.
 */
#include "activity/ActivityKill.h"

#include <vector>

#include "BItemBox.h"
#include "base/Log.h"
#include "save/SaveFile.h"

// The waiting state is set first because doLoad leaves it alone when nothing was saved today.
// ActivityManager attaches the table row only after construction, so loading cannot use
// getActivityDbInfo().
ActivityKill::ActivityKill() {
    setActivityAwardsState(ACTIVITY_AWARD_WAITING);
    doLoad();
}

void ActivityKill::onGameEventNotify(GameEventType type, int param, int count) {
    (void)param;
    (void)count;
    if (type != GameEventChallengeLevel)
        return;
    if (isMissionUnlock() && getFinishTimes() < getActivityDbInfo().totalTimes)
        increaseFinishTimes();
}

bool ActivityKill::hasReceivableAwards() const {
    return isMissionComplete() && getActivityAwardsState() == ACTIVITY_AWARD_WAITING;
}

void ActivityKill::doReset() {
    setActivityAwardsState(ACTIVITY_AWARD_WAITING);
    fireActivityResetEvent();
}

// The cast drops the fraction: a reference of 1001 at ratio 0.5 asks for pills worth 500.
void ActivityKill::getContributionExpDan(ItemBoxCellInfo& out) const {
    const int exp = static_cast<int>(static_cast<float>(getReferenceExp()) * getActivityDbInfo().expRatio);
    ActivityReferenceEconomyDb::getExpDanInfoByExp(exp, out);
}

bool ActivityKill::onAwards() {
    if (getFinishTimes() < getActivityDbInfo().totalTimes ||
        getActivityAwardsState() != ACTIVITY_AWARD_WAITING)
        return false;
    // Checked before any state changes, so a missing inventory leaves the award waiting.
    BItemBox* box = BItemBox::getInstance();
    if (!box) {
        ox::logError("ActivityKill: no inventory, the level-challenge award is not granted");
        return false;
    }
    ItemBoxCellInfo pills;
    getContributionExpDan(pills);
    box->addItem(pills.id, pills.count, true);
    setActivityAwardsState(ACTIVITY_AWARD_RECEIVED);
    return true;
}

void ActivityKill::doSave(SaveFile* file) {
    if (!file)
        return;
    file->setUintItem("ActivityKillTime", getDoActivityTime());
    file->setStringItem("ActivityKill",
                        SaveFile::combineUintValues({static_cast<unsigned>(getFinishTimes()),
                                                     static_cast<unsigned>(getActivityAwardsState())}));
}

void ActivityKill::doLoad() {
    const SaveFile* file = getSlotSavedToday("ActivityKillTime");
    if (!file)
        return;
    setDoActivityTime(file->getUintItem("ActivityKillTime"));
    const std::vector<unsigned> values =
        SaveFile::splitUnitValue(file->getStringItem("ActivityKill").c_str());
    if (values.empty())
        return;
    setFinishTimes(static_cast<int>(values[0]));
    // A lone value restores just the count; a number past the last state is ignored.
    if (values.size() > 1 && values[1] <= ACTIVITY_AWARD_RECEIVED)
        setActivityAwardsState(static_cast<ActivityAwardState>(values[1]));
}
