#pragma once

#include <string>
#include <vector>

// One row of the table "story_review_main": a section of a main-story chapter and the story steps that open
// it (the chapter once its first section's start step is reached, the text once its end step is done).
struct StoryReviewMainDbInfo {
    int chapterIndex = 0;
    int sectionIndex = 0;
    unsigned storyStart = 0;
    unsigned storyEnd = 0;
    char title[128] = {};
    std::string description;
};

// Reader of the table "story_review_main" of "data.db".
class StoryReviewMainDb final {
public:
    StoryReviewMainDb() = delete;

    // Appends every row in the order the table returns them; false when the query failed.
    static bool loadDbInfos(std::vector<StoryReviewMainDbInfo>& infos);
};
