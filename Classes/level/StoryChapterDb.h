#pragma once

#include <vector>

// One row of the table "chapter_award": the three rewards of a chapter and the chapter stars each needs.
struct StoryChapterDbInfo {
    static constexpr int kRewardCount = 3;

    unsigned id = 0;  // the chapter id of the levels ("chapter_id")
    int items[kRewardCount] = {};
    int counts[kRewardCount] = {};
    int stars[kRewardCount] = {};
    bool jingying = false;  // an elite chapter's row
};

// Reads the chapter rewards of "data.db".
class StoryChapterDb final {
public:
    StoryChapterDb() = delete;

    // Appends every row in table order; false when the query fails.
    static bool loadStoryChapterDbInfo(std::vector<StoryChapterDbInfo>& infos);
    // The rows of the common chapters ("jingying" 0), or of the elite ones, in table order.
    static bool loadCommonStoryChapterDbInfo(std::vector<StoryChapterDbInfo>& infos);
    static bool loadEliteStoryChapterDbInfo(std::vector<StoryChapterDbInfo>& infos);
};
