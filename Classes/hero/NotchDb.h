#pragma once

#include <vector>

// One jewel hole of an equipment slot and the hero level that opens it (table "notch").
struct NotchDbInfo {
    int equipId = 0;  // the equipment slot 0 to 5, not an item id
    int notch_index = 0;
    int unlockHeroLevel = 0;
};

class NotchDb final {
public:
    NotchDb() = delete;

    // Sets unlockHeroLevel from the row of the slot and hole set in `row`: 1 with a row, 0 (and `row`
    // unchanged) without one.
    static int loadNotchDbInfo(NotchDbInfo& row);
    // Appends every row in table order; 0 when the query fails, else 1.
    static int loadNotchDbInfos(std::vector<NotchDbInfo>& rows);
};
