#pragma once

#include <vector>

// One row of "activity": a daily activity, named by its class name, with its runs per day, the contribution
// each run earns, its reward ratios and the story step that unlocks it.
struct ActivityMainDbInfo {
    char activityId[128] = {};
    char name[128] = {};
    int totalTimes = 0;
    int contributionPerTime = 0;
    float expRatio = 0;
    float coinRatio = 0;
    // Two numbers of "a#b"; the second is the unlocking story id. Both 0 unless the cell has two parts.
    int unlockCondition[2] = {};
    // The text "activity_allDay", the same for every row.
    char timeText[128] = {};
    char description[512] = {};
    char icon[128] = {};
    char awardText[128] = {};
};

// Reader of the table "activity".
class ActivityMainDb final {
public:
    ActivityMainDb() = delete;

    // Appends every row in table order; false when the query failed.
    static bool loadActivityMainDbInfo(std::vector<ActivityMainDbInfo>& rows);
};
