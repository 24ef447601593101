#include "storyReview/StoryReviewBranchDb.h"

#include <vector>

#include "Db3Reader.h"

// Reads the branch table into a fixed array, resetting the caller's struct first, so a failed
// query leaves it with a count of 0.
bool StoryReviewBranchDb::loadDbInfos(StoryReviewBranchDbInfo& info) {
    info = StoryReviewBranchDbInfo();
    std::vector<Db3Reader::Row> rows;
    if (!Db3Reader::loadDatas("data.db", "select * from story_review_branch", rows))
        return false;
    for (const Db3Reader::Row& row : rows) {
        if (info.count >= StoryReviewBranchDbInfo::kEntryCount)
            break;
        // The old count is the index and then grows, so entries stay packed from 0.
        StoryReviewBranchEntry& entry = info.entries[static_cast<size_t>(info.count++)];
        entry.level = Db3Reader::getInt(row, "level");
        Db3Reader::copyText(entry.title, Db3Reader::getString(row, "title"));
        entry.desc = Db3Reader::getString(row, "desc");
    }
    return true;
}
