#pragma once

#include <vector>

// One row of "intimacy": an affection level, the points at which it ends and the quality it gives the
// companion's assister.
struct IntimacyDbInfo {
    int level = 0;
    int intimacy = 0;
    float quality = 0;
    char intimacyName[128] = {};
    char icon[128] = {};
};

// One row of "intimacy_mission": what a companion asks for (an item and a count), what it says and gives.
struct IntimacyMissionDbInfo {
    unsigned npcId = 0;
    int missionIndex = 0;
    int level = 0;  // hero level needed, at least 1 in a real row
    char contentText[512] = {};
    char completeText[512] = {};
    unsigned missionItem = 0;
    int missionItemCount = 0;
    std::vector<unsigned> rewardIds;
    std::vector<int> rewardCounts;
    int intimacy = 0;

    bool isEmpty() const { return level == 0; }
};

// One row of "intimacy_talk": a line a companion says once the story step is complete.
struct IntimacyTalkDbInfo {
    unsigned npcId = 0;
    unsigned storyId = 0;
    char contentText[512] = {};
};

// The readers of the three tables of "data.db"; each appends the rows in table order and gives false (no
// rows, one log line) when its table cannot be read.
class IntimacyDb final {
public:
    IntimacyDb() = delete;
    static bool loadIntimacyDb(std::vector<IntimacyDbInfo>& rows);
};

class IntimacyMissionDb final {
public:
    IntimacyMissionDb() = delete;
    static bool loadIntimacyMissionDb(std::vector<IntimacyMissionDbInfo>& rows);
};

class IntimacyTalkDb final {
public:
    IntimacyTalkDb() = delete;
    static bool loadIntimacyDb(std::vector<IntimacyTalkDbInfo>& rows);
};
