/*
 * Keeps a grid of practice levels in three groups and moves each level from locked to open to
 * cleared. Construction reads the rows, opens the groups the hero's level allows and then merges
 * the saved states on top. Later, hero level events open first levels, and won battles clear a
 * level and open its successor; both tell the registered listeners only when something matched.
 * The states are saved as one flat list, group after group, beside the day's run count.
 */
#include "activity/ActivityPractice.h"

#include <algorithm>

#include "activity/ActivityPracticeEvent.h"
#include "base/Log.h"
#include "save/SaveFile.h"

ActivityPractice::ActivityPractice() {
    for (int g = 0; g < kGroupCount; ++g) {
        Group& group = m_groups[static_cast<size_t>(g)];
        for (int i = 0; i < kLevelCount; ++i)
            ActivityPracticeDb::loadActivityPracticeDbInfo(g, i, group.levels[static_cast<size_t>(i)].dbInfo);
        // A group without its row stays locked: the level it needs is not known.
        group.found = ActivityPracticeDb::loadActivityPracticeGroupDbInfo(g, group.dbInfo);
    }
    // Needs the group rows read above. Running it before doLoad is fine because loading takes the
    // higher of the two states and so cannot close a group again.
    openReachedGroups();
    doLoad();
}

ActivityPracticeInfo ActivityPractice::getPracticeInfo(int group, int levelIndex) const {
    if (!isInGrid(group, levelIndex))
        return {};
    return m_groups[static_cast<size_t>(group)].levels[static_cast<size_t>(levelIndex)];
}

ActivityPacticeGroupDbInfo ActivityPractice::getGroupInfo(int group) const {
    if (!isInGrid(group, 0))
        return {};
    return m_groups[static_cast<size_t>(group)].dbInfo;
}

void ActivityPractice::addEventHandler(ActivityPracticeEvent* listener) {
    if (listener && std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void ActivityPractice::removeEventHandler(ActivityPracticeEvent* listener) {
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

// For a won battle the two numbers are the map id and the map index, not an amount.
void ActivityPractice::onGameEventNotify(GameEventType type, int param, int count) {
    if (type == GameEventBattleWin)
        onBattleWon(param, count);
    else if (type == GameEventHeroLevel && openReachedGroups())
        notifyChanged();
}

bool ActivityPractice::openReachedGroups() {
    const int heroLevel = getHeroLevel();
    bool opened = false;
    for (Group& group : m_groups) {
        ActivityPracticeInfo& first = group.levels[0];
        // Only a locked level is touched, so a hero level event cannot turn a cleared level back
        // to open, and the result is true just for a real change.
        if (group.found && first.state == ACTIVITY_PRACTICE_LOCKED && heroLevel >= group.dbInfo.needLevel) {
            first.state = ACTIVITY_PRACTICE_OPEN;
            opened = true;
        }
    }
    return opened;
}

// Each group is searched on its own, so one battle can clear a level in several groups. The
// level's earlier state is not asked: a win on a locked level clears it too, and a repeated win
// still notifies the listeners.
void ActivityPractice::onBattleWon(int mapId, int mapIndex) {
    bool changed = false;
    for (Group& group : m_groups) {
        for (int i = 0; i < kLevelCount; ++i) {
            ActivityPracticeInfo& level = group.levels[static_cast<size_t>(i)];
            // A level without its row has no battle of its own.
            if (level.dbInfo.mapId == 0 || level.dbInfo.mapId != mapId || level.dbInfo.mapIndex != mapIndex)
                continue;
            level.state = ACTIVITY_PRACTICE_CLEARED;
            // The last level, index 6, has no successor.
            if (i + 1 < kLevelCount) {
                ActivityPracticeInfo& next = group.levels[static_cast<size_t>(i + 1)];
                // A successor that is already open or cleared keeps its state.
                if (next.state == ACTIVITY_PRACTICE_LOCKED)
                    next.state = ACTIVITY_PRACTICE_OPEN;
            }
            changed = true;
            // Only the first match in a group counts; a later level on the same map stays as it
            // is.
            break;
        }
    }
    if (changed)
        notifyChanged();
}

void ActivityPractice::notifyChanged() {
    // A copy: a listener may unregister while it is told.
    const std::vector<ActivityPracticeEvent*> listeners = m_listeners;
    for (ActivityPracticeEvent* listener : listeners)
        listener->practiceStateChanged();
}

void ActivityPractice::doSave(SaveFile* file) {
    if (!file)
        return;
    // The order is part of the save format: level i of group g stands at g * 7 + i, which doLoad
    // reverses.
    std::vector<unsigned> states;
    for (const Group& group : m_groups)
        for (const ActivityPracticeInfo& level : group.levels)
            states.push_back(static_cast<unsigned>(level.state));
    file->setStringItem("ActivityPractice", SaveFile::combineUintValues(states));
    file->setUintItem("ActivityPracticeTime", getDoActivityTime());
    file->setUintItem("ActivityPracticeFinishTimes", static_cast<unsigned>(getFinishTimes()));
}

void ActivityPractice::doLoad() {
    const SaveFile* file = SaveFile::getInstance();
    if (!file || !file->isValid())
        return;
    // Just the run count and its time depend on the day; the level states below are restored
    // regardless.
    if (getSlotSavedToday("ActivityPracticeTime")) {
        setFinishTimes(static_cast<int>(file->getUintItem("ActivityPracticeFinishTimes")));
        setDoActivityTime(file->getUintItem("ActivityPracticeTime"));
    }
    // The states of any day: practice progress is kept for good. A saved state never takes back what the
    // hero has reached since (a group opened by the hero's level now).
    const std::vector<unsigned> states =
        SaveFile::splitUnitValue(file->getStringItem("ActivityPractice").c_str());
    // A shorter list fills the leading levels and leaves the rest as constructed; surplus values
    // are ignored.
    const size_t count = std::min(states.size(), static_cast<size_t>(kGroupCount * kLevelCount));
    for (size_t n = 0; n < count; ++n) {
        // Value 9 belongs to group 1, level 2, as 9 / 7 is 1 with remainder 2.
        ActivityPracticeInfo& level = m_groups[n / kLevelCount].levels[n % kLevelCount];
        if (states[n] > ACTIVITY_PRACTICE_CLEARED) {
            ox::logError(
                "ActivityPractice: saved \"ActivityPractice\" state %u of level %zu is not a state; kept %d",
                states[n], n, static_cast<int>(level.state));
            continue;
        }
        // The enum values rise with progress, so the maximum is the further state: saved 0 against
        // open 1 stays 1, saved 2 makes it cleared.
        level.state = std::max(level.state, static_cast<ActivityPracticeState>(states[n]));
    }
}
