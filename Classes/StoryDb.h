#pragma once

#include <string>
#include <vector>

// One condition of a story step: `count` in total of game event `eventType` with first argument `value`.
struct StoryConditionInfo {
    int eventType = 0;
    int value = 0;
    int count = 0;
    char text[128] = {};
};

// A story hint layout (or hint text) shown while the hero is on one map.
struct StoryHintKiviInfo {
    int mapId = 0;
    char kiviName[128] = {};
};

// One row of the table "story"; a row that is not found is all zero.
struct StoryDbInfo {
    static constexpr int kHintCount = 10;
    static constexpr int kConditionCount = 3;

    unsigned id = 0;
    int nextId = 0;
    int chapterId = 0;
    int levelId = 0;  // 0 none; -1 the end of the story
    char description[256] = {};
    char title[128] = {};
    char subTitle[128] = {};
    StoryHintKiviInfo hints[kHintCount];
    bool completeTips = false;
    StoryConditionInfo conditions[kConditionCount];
    int awardType = 0;  // 1 coins, 2 diamonds
    int awardValue = 0;
    int postFunctionType = 0;  // 1 battle with team `postFunctionParam`, 2 cutscene `postFunctionParam`
    int postFunctionParam = 0;
    int hintMapId = 0;
    float hintX = 0;
    float hintY = 0;
    int targetNpcId = 0;
    int mailId = 0;
    char feeling[512] = {};
};

// Reads the story table of "data.db".
class StoryDb final {
public:
    StoryDb() = delete;

    // Clears `info` and fills it from the row with that id; false (all zero) when there is none.
    static bool loadStoryDbInfo(unsigned storyId, StoryDbInfo& info);
    // Appends every row in table order; false when the query fails.
    static bool loadStoryDbInfos(std::vector<StoryDbInfo>& infos);
    // Fills the hints from a "hint_kivi" cell: map ids and layout names alternating, at most five pairs; a
    // cell with an odd number of items gives none.
    static void parseKiviHints(const std::string& cell, StoryDbInfo& info);
};
