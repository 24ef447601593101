#pragma once

#include <array>
#include <vector>

#include "activity/ActivityBase.h"
#include "activity/ActivityPracticeDb.h"
#include "save/Savable.h"

class ActivityPracticeEvent;

enum ActivityPracticeState {
    ACTIVITY_PRACTICE_LOCKED = 0,
    ACTIVITY_PRACTICE_OPEN = 1,
    ACTIVITY_PRACTICE_CLEARED = 2,
};

// A practice level as the screen shows it: its row and its state.
struct ActivityPracticeInfo {
    ActivityPracticeDbInfo dbInfo;
    ActivityPracticeState state = ACTIVITY_PRACTICE_LOCKED;
};

// The practice activity ("ActivityPractice"): three groups of seven practice levels, each a battle on a given
// map. The first level of a group opens once the hero reaches the group's level, a won battle on a level's
// map clears it and opens the next; entering a battle counts a run (the screen counts it). The level states
// only move forward and never reset; the day's runs do. Saved under "ActivityPractice" (the 21 states),
// "ActivityPracticeTime" and "ActivityPracticeFinishTimes"; the runs are restored on the same day only.
class ActivityPractice final : public Savable, public ActivityBase {
public:
    static constexpr int kGroupCount = 3;
    static constexpr int kLevelCount = 7;

    // Reads the 21 levels and the three groups, opens the groups the hero has reached, then loads.
    ActivityPractice();
    ~ActivityPractice() override = default;

    // A copy of the level; an empty locked level outside the grid.
    ActivityPracticeInfo getPracticeInfo(int group, int levelIndex) const;
    // The group's row as read at construction; an empty row outside 0 to 2.
    ActivityPacticeGroupDbInfo getGroupInfo(int group) const;

    // Listeners are not owned; a second registration of one is ignored.
    void addEventHandler(ActivityPracticeEvent* listener);
    void removeEventHandler(ActivityPracticeEvent* listener);

    // A won battle (game event 24: map id, map index) clears the first level of each group on that map and
    // opens the level after it; a new hero level (game event 6) opens the groups reached.
    void onGameEventNotify(GameEventType type, int param, int count) override;

    void doSave(SaveFile* file) override;
    void doLoad();

private:
    struct Group {
        ActivityPacticeGroupDbInfo dbInfo;
        bool found = false;
        std::array<ActivityPracticeInfo, kLevelCount> levels{};
    };

    static bool isInGrid(int group, int levelIndex) {
        return group >= 0 && group < kGroupCount && levelIndex >= 0 && levelIndex < kLevelCount;
    }
    // Opens level 0 of every group with a row whose level the hero has reached; true when one opened.
    bool openReachedGroups();
    void onBattleWon(int mapId, int mapIndex);
    void notifyChanged();

    std::array<Group, kGroupCount> m_groups{};
    std::vector<ActivityPracticeEvent*> m_listeners;
};
