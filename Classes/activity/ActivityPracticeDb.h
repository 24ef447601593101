#pragma once

// One row of "activity_practice": practice level `levelIndex` (0 to 6) of group `groupId` (0 to 2), its
// battle's monster team (map id, map index) and the reward it shows.
struct ActivityPracticeDbInfo {
    int groupId = 0;
    int levelIndex = 0;
    char name[32] = {};
    unsigned rewardItem = 0;
    int rewardCount = 0;
    int mapId = 0;
    int mapIndex = 0;
};

// One row of "activity_practice_group": a group of seven practice levels and the hero level it needs.
struct ActivityPacticeGroupDbInfo {
    int groupId = 0;
    char name[32] = {};
    int needLevel = 0;
};

// Reader of the practice tables, one row at a time.
class ActivityPracticeDb final {
public:
    ActivityPracticeDb() = delete;

    // Fill the record with the keys' row (the keys are set from the arguments); false, the rest unchanged
    // and one log line, when there is none.
    static bool loadActivityPracticeDbInfo(int groupId, int levelIndex, ActivityPracticeDbInfo& row);
    static bool loadActivityPracticeGroupDbInfo(int groupId, ActivityPacticeGroupDbInfo& row);
};
