#pragma once

#include <array>
#include <string>

// One row of the table "story_review_branch": the text of a branch line, opened by a challenge level.
struct StoryReviewBranchEntry {
    int level = 0;
    char title[128] = {};
    std::string desc;
};

// The first twenty rows of "story_review_branch", in table order; `count` of them are filled.
struct StoryReviewBranchDbInfo {
    static constexpr int kEntryCount = 20;

    std::array<StoryReviewBranchEntry, kEntryCount> entries{};
    int count = 0;
};

// Reader of the table "story_review_branch" of "data.db".
class StoryReviewBranchDb final {
public:
    StoryReviewBranchDb() = delete;

    // Fills the entries from the first rows (at most twenty are read); false when the query failed.
    static bool loadDbInfos(StoryReviewBranchDbInfo& info);
};
