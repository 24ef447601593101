#pragma once

#include <vector>

// One row of "activity_escort": a fight that may stop an escort of heroes of a level band: the battle's
// monster team (map id, map index) and the diamonds that buy the fight off.
struct ActivityEscortDbInfo {
    int level = 0;
    int mapId = 0;
    int mapIndex = 0;
    int payGold = 0;
};

// One row of "activity_escort_places": one of the eight places an escort runs between.
struct ActivityEscortPlaceDbInfo {
    int placeIndex = 0;
    char name[32] = {};
    char icon[128] = {};
};

// Reader of the escort tables.
class ActivityEscortDb final {
public:
    ActivityEscortDb() = delete;

    // Appends the fights of that level band in table order; false when the query failed.
    static bool loadActivityEscortDbInfo(int level, std::vector<ActivityEscortDbInfo>& rows);
    // Fills the place whose index is set; false, the record unchanged and one log line, when there is none.
    static bool loadActivityEscortPlaces(ActivityEscortPlaceDbInfo& place);
};
