/*
 * Fetches single practice rows from data.db by key, one function for levels and one for groups.
 * Both write the keys into the record first, query with bound parameters and copy the first row
 * found. A false result means either a failed query or an absent row.
 */
#include "activity/ActivityPracticeDb.h"

#include <vector>

#include "Db3Reader.h"
#include "base/Log.h"

bool ActivityPracticeDb::loadActivityPracticeDbInfo(int groupId, int levelIndex,
                                                    ActivityPracticeDbInfo& row) {
    // Set before the query, so a record without a row still knows its place. Its map id keeps the
    // caller's value; in a fresh record that is 0, which ActivityPractice::onBattleWon takes as
    // having no battle.
    row.groupId = groupId;
    row.levelIndex = levelIndex;
    std::vector<Db3Reader::Row> cells;
    if (!Db3Reader::loadDatas("data.db",
                              "select * from activity_practice where groupId = ? and level_index = ?",
                              {groupId, levelIndex}, cells))
        return false;  // the reader has logged the failed query
    if (cells.empty()) {
        ox::logError("ActivityPracticeDb: data.db activity_practice has no groupId %d level_index %d",
                     groupId, levelIndex);
        return false;
    }
    const Db3Reader::Row& r = cells.front();
    Db3Reader::copyText(row.name, Db3Reader::getString(r, "name"));
    row.rewardItem = Db3Reader::getUint(r, "reward_item");
    row.rewardCount = Db3Reader::getInt(r, "reward_count");
    row.mapId = Db3Reader::getInt(r, "map_id");
    row.mapIndex = Db3Reader::getInt(r, "map_index");
    return true;
}

bool ActivityPracticeDb::loadActivityPracticeGroupDbInfo(int groupId, ActivityPacticeGroupDbInfo& row) {
    row.groupId = groupId;
    std::vector<Db3Reader::Row> cells;
    // Returns without a log line of its own, unlike the absent row below.
    if (!Db3Reader::loadDatas("data.db", "select * from activity_practice_group where groupId = ?", {groupId},
                              cells))
        return false;
    // ActivityPractice keeps a group locked when this returns false, since the level it needs is
    // unknown.
    if (cells.empty()) {
        ox::logError("ActivityPracticeDb: data.db activity_practice_group has no groupId %d", groupId);
        return false;
    }
    const Db3Reader::Row& r = cells.front();
    Db3Reader::copyText(row.name, Db3Reader::getString(r, "name"));
    row.needLevel = Db3Reader::getInt(r, "need_level");
    return true;
}
