#include "storyReview/StoryReviewComicDb.h"

#include "Db3Reader.h"

// Converts each row of the comic table into a struct appended to the caller's vector, which is not
// cleared, so loading twice into one vector doubles its entries.
bool StoryReviewComicDb::loadDbInfos(std::vector<StoryReviewComicDbInfo>& infos) {
    std::vector<Db3Reader::Row> rows;
    // A failed query returns before any append, leaving the vector as it was.
    if (!Db3Reader::loadDatas("data.db", "select * from story_review_comic", rows))
        return false;
    for (const Db3Reader::Row& row : rows) {
        StoryReviewComicDbInfo info;
        info.comicIndex = Db3Reader::getInt(row, "comic_index");
        info.comicId = Db3Reader::getInt(row, "comic_id");
        info.storyId = Db3Reader::getUint(row, "story_id");
        Db3Reader::copyText(info.title, Db3Reader::getString(row, "title"));
        Db3Reader::copyText(info.icon, Db3Reader::getString(row, "icon"));
        infos.push_back(info);
    }
    return true;
}
