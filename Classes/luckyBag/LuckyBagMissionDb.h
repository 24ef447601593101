#pragma once

#include <vector>

// What a lucky-bag mission counts.
enum DailyMissionType {
    DAILY_MISSION_CLEAR_LEVEL = 1,  // a level sweep pass
    DAILY_MISSION_STEAL = 2,        // an item or coins stolen
    DAILY_MISSION_KILL = 3,         // a monster killed
    DAILY_MISSION_SINGLE_OUT = 4,   // a one-pet duel fought
    DAILY_MISSION_CATCH_PET = 5,    // a pet caught
    DAILY_MISSION_SCENERY = 6,      // a scenery run started
};

// One row of "luckybag_mission". The ids run from 1 to the row count; id 6 is the scenery mission.
struct LuckyBagMissionDbInfo {
    int missionType = 0;  // DailyMissionType
    char content[512] = {};
    int missionCount = 0;
    int id = 0;
};

// Reader of the table "luckybag_mission".
class LuckyBagMissionDb final {
public:
    LuckyBagMissionDb() = delete;

    // Appends every row in table order; false when the query failed. A row whose mission type is none of
    // the six is kept (it never counts) with a log line.
    static bool loadLuckyBagMissionDbInfo(std::vector<LuckyBagMissionDbInfo>& rows);
};
