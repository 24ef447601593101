/*
 * Reads the chapter reward rows from the database into plain structs. The common and elite loaders
 * both go through loadFiltered, which reads the whole table and keeps the rows of one kind, so
 * both lists keep the table's order.
 */
#include "level/StoryChapterDb.h"

#include <string>

#include "Db3Reader.h"

namespace {

bool loadFiltered(std::vector<StoryChapterDbInfo>& infos, bool elite) {
    std::vector<StoryChapterDbInfo> all;
    StoryChapterDb::loadStoryChapterDbInfo(all);
    for (const StoryChapterDbInfo& row : all)
        if (row.jingying == elite)
            infos.push_back(row);
    return true;
}

}  // namespace

bool StoryChapterDb::loadStoryChapterDbInfo(std::vector<StoryChapterDbInfo>& infos) {
    std::vector<Db3Reader::Row> rows;
    // Nothing has been appended when the query fails, so the caller's list is unchanged.
    if (!Db3Reader::loadDatas("data.db", "select * from chapter_award", rows))
        return false;
    for (const Db3Reader::Row& r : rows) {
        StoryChapterDbInfo info;
        info.id = Db3Reader::getUint(r, "id");
        for (int i = 0; i < StoryChapterDbInfo::kRewardCount; ++i) {
            // The columns count from 1 and the arrays from 0: index 0 takes item1, count1 and
            // star1, index 2 takes item3, count3 and star3.
            const std::string n = std::to_string(i + 1);
            info.items[i] = Db3Reader::getInt(r, ("item" + n).c_str());
            info.counts[i] = Db3Reader::getInt(r, ("count" + n).c_str());
            info.stars[i] = Db3Reader::getInt(r, ("star" + n).c_str());
        }
        info.jingying = Db3Reader::getInt(r, "jingying") != 0;
        infos.push_back(info);
    }
    return true;
}

bool StoryChapterDb::loadCommonStoryChapterDbInfo(std::vector<StoryChapterDbInfo>& infos) {
    return loadFiltered(infos, false);
}

bool StoryChapterDb::loadEliteStoryChapterDbInfo(std::vector<StoryChapterDbInfo>& infos) {
    return loadFiltered(infos, true);
}
