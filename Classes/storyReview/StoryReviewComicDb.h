#pragma once

#include <vector>

// One row of the table "story_review_comic": a comic of the gallery and the story step that unlocks it.
struct StoryReviewComicDbInfo {
    int comicIndex = 0;
    int comicId = 0;
    unsigned storyId = 0;
    char title[128] = {};
    char icon[128] = {};
};

// Reader of the table "story_review_comic" of "data.db" (the gallery's comics, also counted by the game
// progress scene).
class StoryReviewComicDb final {
public:
    StoryReviewComicDb() = delete;

    // Appends every row in the order the table returns them; false when the query failed.
    static bool loadDbInfos(std::vector<StoryReviewComicDbInfo>& infos);
};
