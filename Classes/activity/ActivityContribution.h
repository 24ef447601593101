#pragma once

#include "activity/ActivityReferenceEconomyDb.h"
#include "save/Savable.h"

class ActivityInfoChangeEvent;
class ActivityManager;

enum ActivityContributionAwards {
    ACTIVITY_CONTRIBUTION_AWARD_0 = 0,  // at 20 points: item 40005
    ACTIVITY_CONTRIBUTION_AWARD_1 = 1,  // at 50 points: experience pills
    ACTIVITY_CONTRIBUTION_AWARD_2 = 2,  // at 100 points: diamonds
};

// The day's contribution meter: the points of every activity's runs, capped at 100, and the three awards it
// unlocks, each once a day. Made by the activity manager with the activities; saved under "ActivityMain"
// (the three flags) and "ActivityMainTime" (its last reset), and the flags are kept only on the same day.
class ActivityContribution final : public Savable {
public:
    static constexpr int kAwardCount = 3;
    static constexpr int kMaxContribution = 100;

    // Sums the activities of `owner`, which outlives the meter; loads the saved flags of today.
    explicit ActivityContribution(const ActivityManager& owner);
    ~ActivityContribution() override = default;

    int getAllContrubution() const;
    // The total reaches the award's threshold and the award was not taken today; false for any other value.
    bool isContributionEnoughToAwards(ActivityContributionAwards award) const;
    bool getIsAwardsCanAccepted(ActivityContributionAwards award) const;
    void setIsAwardsCanAccepted(ActivityContributionAwards award, bool canAccept);
    bool hasReceivableAwards() const;
    // Grants the award when isContributionEnoughToAwards; true when it was granted.
    bool doContributionAwards(ActivityContributionAwards award);
    // Award 1 as pills: an eighth of the reference experience.
    void getContributionExpDan(ItemBoxCellInfo& out) const;
    // Award 2: the diamonds worth an eighth of the reference coins.
    int getContributionYuanBao() const;
    // How many the award gives: 1, the pill count, the diamonds; 0 for any other value.
    int getVipContributionAwardsCount(ActivityContributionAwards award) const;

    void setActivityInfoChangeEvent(ActivityInfoChangeEvent* event) { m_infoChangeEvent = event; }
    unsigned getInternetTime() const { return m_resetTime; }
    void setInternetTime(unsigned time) { m_resetTime = time; }
    // A new day: every award open again, reset now, the listener told.
    void reset();

    void doSave(SaveFile* file) override;
    void doLoad();

private:
    static bool isAward(int award) { return award >= 0 && award < kAwardCount; }

    const ActivityManager& m_owner;
    bool m_canAccept[kAwardCount] = {true, true, true};
    // Internet time of the last reset.
    unsigned m_resetTime = 0;
    ActivityInfoChangeEvent* m_infoChangeEvent = nullptr;
};
