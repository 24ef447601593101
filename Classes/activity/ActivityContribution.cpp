/*
 * Adds up the points of the owner's activities and gives out three awards at fixed totals. The
 * total is not stored but summed anew for each question; what is kept is one flag per award, true
 * while it can still be taken, and the reset time. doContributionAwards() checks flag and total,
 * pays, then closes the flag, and reset() opens all three again. Saving carries the flags and the
 * time over a restart.
 */
#include "activity/ActivityContribution.h"

#include <algorithm>
#include <vector>

#include "BItemBox.h"
#include "Helper.h"
#include "activity/ActivityBase.h"
#include "activity/ActivityInfoChangeEvent.h"
#include "activity/ActivityManager.h"
#include "base/Log.h"
#include "save/SaveFile.h"

namespace {

// Indexed by the award's enum value, so the order must match the enum. At 60 points awards 0 and 1
// are reached and award 2 is not.
constexpr int kThresholds[ActivityContribution::kAwardCount] = {20, 50, 100};
constexpr unsigned kAward0Item = 40005;
// Awards 1 and 2 are an eighth of a run's reference experience and coins.
constexpr float kAwardShare = 0.125f;

const ActivityReferenceEconomyDb* economy() {
    return ActivityReferenceEconomyDb::getInstance();
}

}  // namespace

ActivityContribution::ActivityContribution(const ActivityManager& owner) : m_owner(owner) {
    // Reads only the save file and not m_owner, so the owner need not have its activities ready at
    // this point.
    doLoad();
}

int ActivityContribution::getAllContrubution() const {
    std::vector<ActivityBase*> activities;
    m_owner.getActivities(activities);
    int total = 0;
    for (const ActivityBase* activity : activities)
        total += activity->getContribution();
    // Points of 30, 45 and 40 add up to 115 and count as 100. The cap must not fall below the
    // highest threshold, or award 2 could no longer be reached.
    return std::min(kMaxContribution, total);
}

bool ActivityContribution::isContributionEnoughToAwards(ActivityContributionAwards award) const {
    // The range check has to stay first, since it guards both array reads after it.
    return isAward(award) && getAllContrubution() >= kThresholds[award] && m_canAccept[award];
}

bool ActivityContribution::getIsAwardsCanAccepted(ActivityContributionAwards award) const {
    return isAward(award) && m_canAccept[award];
}

void ActivityContribution::setIsAwardsCanAccepted(ActivityContributionAwards award, bool canAccept) {
    if (isAward(award))
        m_canAccept[award] = canAccept;
}

bool ActivityContribution::hasReceivableAwards() const {
    for (int award = 0; award < kAwardCount; ++award)
        if (isContributionEnoughToAwards(static_cast<ActivityContributionAwards>(award)))
            return true;
    return false;
}

void ActivityContribution::getContributionExpDan(ItemBoxCellInfo& out) const {
    const int exp = economy() ? economy()->getExpByMaxPlayerLevel() : 0;
    // The share is cut to a whole number: 1001 experience gives 125.125 and so 125. Without the
    // economy table the conversion starts from 0.
    ActivityReferenceEconomyDb::getExpDanInfoByExp(static_cast<int>(static_cast<float>(exp) * kAwardShare),
                                                   out);
}

int ActivityContribution::getContributionYuanBao() const {
    const int coins = economy() ? economy()->getCoinByMaxPlayerLevel() : 0;
    // The eighth is taken in coins first and then converted: 8000 reference coins become 1000
    // coins, and the diamonds are what those are worth.
    return ActivityReferenceEconomyDb::getDiamondByCoin(
        static_cast<int>(static_cast<float>(coins) * kAwardShare));
}

int ActivityContribution::getVipContributionAwardsCount(ActivityContributionAwards award) const {
    switch (award) {
        case ACTIVITY_CONTRIBUTION_AWARD_0:
            return 1;
        case ACTIVITY_CONTRIBUTION_AWARD_1: {
            // Uses the same calculation as the payment in doContributionAwards(), so the number
            // shown and the number paid agree while the reference experience stays the same.
            ItemBoxCellInfo pills;
            getContributionExpDan(pills);
            return pills.count;
        }
        case ACTIVITY_CONTRIBUTION_AWARD_2:
            return getContributionYuanBao();
    }
    return 0;
}

bool ActivityContribution::doContributionAwards(ActivityContributionAwards award) {
    if (!isContributionEnoughToAwards(award))
        return false;
    BItemBox* box = BItemBox::getInstance();
    // Leaves before the flag is closed, so the award stays open and can be taken later.
    if (!box) {
        ox::logError("ActivityContribution: no inventory, award %d not granted", static_cast<int>(award));
        return false;
    }
    switch (award) {
        case ACTIVITY_CONTRIBUTION_AWARD_0:
            box->addItem(kAward0Item, 1, true);
            break;
        case ACTIVITY_CONTRIBUTION_AWARD_1: {
            ItemBoxCellInfo pills;
            getContributionExpDan(pills);
            box->addItem(pills.id, pills.count, true);
            break;
        }
        case ACTIVITY_CONTRIBUTION_AWARD_2:
            box->addDiamond(getContributionYuanBao(), ADD_DIAMOND_CONTRIBUTION);
            break;
    }
    // Closed only once the payment is made; a second call the same day then stops at the first
    // check. The change reaches the save file only through doSave().
    m_canAccept[award] = false;
    return true;
}

void ActivityContribution::reset() {
    for (bool& canAccept : m_canAccept)
        canAccept = true;
    m_resetTime = Helper::getInternetTime();
    // Told last, so a listener that reads the meter already finds the open awards and the new
    // time.
    if (m_infoChangeEvent)
        m_infoChangeEvent->onActivityInfoChange();
}

void ActivityContribution::doSave(SaveFile* file) {
    if (!file)
        return;
    // Written in award order as 1 or 0, and doLoad() reads them back by position: with only award
    // 0 taken the list is 0, 1, 1.
    std::vector<unsigned> flags;
    for (bool canAccept : m_canAccept)
        flags.push_back(canAccept ? 1u : 0u);
    file->setStringItem("ActivityMain", SaveFile::combineUintValues(flags));
    file->setUintItem("ActivityMainTime", m_resetTime);
}

void ActivityContribution::doLoad() {
    const SaveFile* file = SaveFile::getInstance();
    if (!file || !file->isValid())
        return;
    const unsigned now = Helper::getInternetTime();
    // Flags of another day are ignored, which leaves the initial state with every award open.
    if (!Helper::isInSameDay(file->getUintItem("ActivityMainTime"), now))
        return;
    const std::vector<unsigned> flags = SaveFile::splitUnitValue(file->getStringItem("ActivityMain").c_str());
    // A list that is too short is dropped whole, so the flags are never half restored; extra
    // values are ignored.
    if (flags.size() < static_cast<size_t>(kAwardCount))
        return;
    for (int award = 0; award < kAwardCount; ++award)
        m_canAccept[award] = flags[static_cast<size_t>(award)] != 0;
    // Takes the current time, not the saved one. Both lie on the same day, so the day check gives
    // the same answer after the next save.
    m_resetTime = now;
}
