#include "storyReview/StoryReviewMainDb.h"

#include "Db3Reader.h"

// Converts each row of the main story table into a struct appended to the caller's vector, whose
// earlier contents stay in place.
bool StoryReviewMainDb::loadDbInfos(std::vector<StoryReviewMainDbInfo>& infos) {
    std::vector<Db3Reader::Row> rows;
    if (!Db3Reader::loadDatas("data.db", "select * from story_review_main", rows))
        return false;
    for (const Db3Reader::Row& row : rows) {
        StoryReviewMainDbInfo info;
        info.chapterIndex = Db3Reader::getInt(row, "chapter_index");
        info.sectionIndex = Db3Reader::getInt(row, "section_index");
        info.storyStart = Db3Reader::getUint(row, "story_start");
        info.storyEnd = Db3Reader::getUint(row, "story_end");
        // The title goes into a fixed array of 128 bytes, while the description is a string
        // without such a limit.
        Db3Reader::copyText(info.title, Db3Reader::getString(row, "title"));
        info.description = Db3Reader::getString(row, "description");
        infos.push_back(info);
    }
    return true;
}
