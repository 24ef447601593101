/*
 * Rolls the random parts of an escort run, works out its pay and restores the day's run count. The
 * route, fight and coin rolls keep their results in members, which the getters return until the
 * next roll, while the event type is only returned. The rolls do not depend on each other, so
 * their order is up to the caller. Only the run count and the time of the last run are saved.
 */
#include "activity/ActivityEscort.h"

#include <algorithm>
#include <vector>

#include "Helper.h"
#include "save/SaveFile.h"

namespace {

constexpr int kTopLevelBand = 30;
constexpr int kLevelBandStep = 5;
constexpr int kLuckyCoinRange = 1000;
constexpr int kLuckyCoinLeast = 100;

// One draw scaled to 0 .. n - 1, taken also when n is 1 (so the rolls stay in step with the device's).
int drawBelow(int n) {
    // A draw of exactly 1.0 with n = 2 would give 2, past the end, and is clamped to 1. For n = 0
    // the result is still 0, so a caller must rule out an empty list itself.
    const int index = static_cast<int>(Helper::randomUniform() * static_cast<float>(n));
    return std::clamp(index, 0, std::max(0, n - 1));
}

}  // namespace

ActivityEscort::ActivityEscort() {
    doLoad();
}

void ActivityEscort::randomEscortPath() {
    m_fromPlace = Helper::randomIndex(kPlaceCount);
    // The loop can end only because there is more than one place to draw from.
    do {
        m_toPlace = Helper::randomIndex(kPlaceCount);
    } while (m_toPlace == m_fromPlace);
}

ActivityEscort::EventType ActivityEscort::randomEscortEventType() {
    return drawBelow(2) == 0 ? ESCORT_EVENT_FIGHT : ESCORT_EVENT_LUCKY_COIN;
}

const ActivityEscortDbInfo& ActivityEscort::randomFightInfo() {
    // The integer division cuts the level down to its band: 23 becomes 20, 3 becomes 0, and 47 is
    // first capped to 30.
    const int level = std::min(getHeroLevel(), kTopLevelBand) / kLevelBandStep * kLevelBandStep;
    std::vector<ActivityEscortDbInfo> fights;
    ActivityEscortDb::loadActivityEscortDbInfo(level, fights);
    // A failed query also leaves the list empty, so it is treated like a band without rows.
    if (!fights.empty())
        m_fightInfo = fights[static_cast<size_t>(drawBelow(static_cast<int>(fights.size())))];
    return m_fightInfo;
}

int ActivityEscort::randomLuckyCoin() {
    // A draw of 1.0 (the top of the single-precision range) gives exactly 1000.
    const int coins = static_cast<int>(Helper::randomUniform() * static_cast<float>(kLuckyCoinRange));
    // A draw of 0.05 makes 50 coins, which is raised to 1000, so with even draws about one find in
    // ten pays the most.
    m_luckyCoin = coins < kLuckyCoinLeast ? kLuckyCoinRange : coins;
    return m_luckyCoin;
}

int ActivityEscort::getRewardCoin() const {
    const ActivityMainDbInfo& row = getActivityDbInfo();
    if (row.totalTimes <= 0)
        return 0;
    // Fractions are dropped: 1000 coins at a ratio of 0.5 over 3 runs pay 166 each, 498 for the
    // day.
    return static_cast<int>(static_cast<float>(getReferenceCoin()) * row.coinRatio) / row.totalTimes;
}

int ActivityEscort::getRewardExp() const {
    const ActivityMainDbInfo& row = getActivityDbInfo();
    if (row.totalTimes <= 0)
        return 0;
    return static_cast<int>(static_cast<float>(getReferenceExp()) * row.expRatio /
                            static_cast<float>(row.totalTimes));
}

void ActivityEscort::doSave(SaveFile* file) {
    if (!file)
        return;
    file->setUintItem("ActivityEscortTime", getDoActivityTime());
    file->setUintItem("ActivityEscortFinishTimes", static_cast<unsigned>(getFinishTimes()));
}

void ActivityEscort::doLoad() {
    const SaveFile* file = getSlotSavedToday("ActivityEscortTime");
    if (!file)
        return;
    // Runs from the constructor, before the activity's row can be set, so it uses the plain
    // setter, which needs no row.
    setFinishTimes(static_cast<int>(file->getUintItem("ActivityEscortFinishTimes")));
    setDoActivityTime(file->getUintItem("ActivityEscortTime"));
}
