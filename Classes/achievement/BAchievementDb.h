#pragma once

#include <vector>

// One chain of achievements: a row of "bachievement".
struct BAchievementDbInfo {
    int conditionType = 0;  // AchievementType
    char title[17] = {};
    char icon[65] = {};
    char finishDesc[129] = {};
};

// One step of a chain: a row of "bachievement_item".
struct BSubAchivementDbInfo {
    int conditionType = 0;
    int subId = 0;
    char desc[65] = {};
    int param = 0;  // the target, or the level id for types 1 and 2; 0 ends the chain
    int awardType = 0;
    unsigned awardParam = 0;  // the award's item id
    int awardCount = 0;
};

// Reads the achievement tables of "data.db".
class BAchievementDb final {
public:
    BAchievementDb() = delete;

    // Every chain in table order; none (and one log line) without the table.
    static void loadAchievementDbInfo(std::vector<BAchievementDbInfo>& out);
    // The row of the record's condition type and sub id; false, and the record unchanged, without one.
    static bool loadAchievementItemDbInfo(BSubAchivementDbInfo& record);
};
