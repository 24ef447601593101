/*
 * Keeps which bowls are opened and works out the coin amounts from those flags and the day's
 * reference coins. The amounts are computed on each call and not stored, so they follow the
 * reference coins and the ratio. Construction restores the saved flags at once.
 */
#include "activity/ActivityTreasureBowl.h"

#include <algorithm>
#include <vector>

#include "save/SaveFile.h"

ActivityTreasureBowl::ActivityTreasureBowl() {
    doLoad();
}

int ActivityTreasureBowl::getTotalBowlCoin() const {
    const int coins =
        static_cast<int>(static_cast<float>(getReferenceCoin()) * getActivityDbInfo().coinRatio);
    // The integer division drops the remainder so that the bowls share evenly: 1003 coins become
    // 1003 / 5 * 5 = 1000, or 200 a bowl.
    return coins / kBowlCount * kBowlCount;
}

int ActivityTreasureBowl::getReceivedCoin() const {
    const int opened = static_cast<int>(std::count(m_opened.begin(), m_opened.end(), true));
    return opened * (getTotalBowlCoin() / kBowlCount);
}

bool ActivityTreasureBowl::getTreasureBowLState(int bowl) const {
    return isBowl(bowl) && m_opened[static_cast<size_t>(bowl)];
}

void ActivityTreasureBowl::setTreasureBowLState(int bowl, bool opened) {
    if (isBowl(bowl))
        m_opened[static_cast<size_t>(bowl)] = opened;
}

bool ActivityTreasureBowl::hasReceivableAwards() const {
    return std::find(m_opened.begin(), m_opened.end(), false) != m_opened.end();
}

void ActivityTreasureBowl::doReset() {
    // Cleared before the event fires, so a listener that reads the bowls finds them closed.
    m_opened.fill(false);
    fireActivityResetEvent();
}

void ActivityTreasureBowl::doSave(SaveFile* file) {
    if (!file)
        return;
    std::vector<unsigned> flags;
    for (bool opened : m_opened)
        flags.push_back(opened ? 1u : 0u);
    file->setStringItem("ActivityTreasureBowlState", SaveFile::combineUintValues(flags));
    file->setUintItem("ActivityTreasureBowlSaveTime", getDoActivityTime());
    file->setUintItem("ActivityTreasureBowlFinishTimes", static_cast<unsigned>(getFinishTimes()));
}

void ActivityTreasureBowl::doLoad() {
    const SaveFile* file = getSlotSavedToday("ActivityTreasureBowlSaveTime");
    if (!file)
        return;
    const std::vector<unsigned> flags =
        SaveFile::splitUnitValue(file->getStringItem("ActivityTreasureBowlState").c_str());
    // Bounded by both sizes: a short saved list leaves the remaining bowls as they are, and a long
    // one cannot write past the array.
    for (size_t bowl = 0; bowl < flags.size() && bowl < m_opened.size(); ++bowl)
        m_opened[bowl] = flags[bowl] != 0;
    setFinishTimes(static_cast<int>(file->getUintItem("ActivityTreasureBowlFinishTimes")));
    setDoActivityTime(file->getUintItem("ActivityTreasureBowlSaveTime"));
}
