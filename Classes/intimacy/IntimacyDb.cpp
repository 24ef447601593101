/*
 * Turns three tables of "data.db" into the plain records that IntimacyManager keeps. Each reader
 * fetches its cells through load() and converts them row by row into the caller's list. The
 * mission reader also splits two text columns into ids and counts.
 */
#include "intimacy/IntimacyDb.h"

#include <string>

#include "Db3Reader.h"
#include "base/Log.h"
#include "save/SaveFile.h"

namespace {

// The table name is joined into the query because a bound value cannot stand for a table name; the
// callers pass literals.
bool load(const char* table, std::vector<Db3Reader::Row>& cells) {
    const std::string sql = std::string("select * from ") + table;
    if (Db3Reader::loadDatas("data.db", sql.c_str(), cells))
        return true;
    ox::logError("IntimacyManager: table \"%s\" of \"data.db\" cannot be read", table);
    return false;
}

}  // namespace

bool IntimacyDb::loadIntimacyDb(std::vector<IntimacyDbInfo>& rows) {
    std::vector<Db3Reader::Row> cells;
    if (!load("intimacy", cells))
        return false;
    for (const Db3Reader::Row& r : cells) {
        IntimacyDbInfo row;
        row.level = Db3Reader::getInt(r, "level");
        row.intimacy = Db3Reader::getInt(r, "intimacy");
        row.quality = Db3Reader::getFloat(r, "quality");
        Db3Reader::copyText(row.intimacyName, Db3Reader::getString(r, "intimacy_name"));
        Db3Reader::copyText(row.icon, Db3Reader::getString(r, "icon"));
        rows.push_back(row);
    }
    return true;
}

bool IntimacyMissionDb::loadIntimacyMissionDb(std::vector<IntimacyMissionDbInfo>& rows) {
    std::vector<Db3Reader::Row> cells;
    if (!load("intimacy_mission", cells))
        return false;
    for (const Db3Reader::Row& r : cells) {
        IntimacyMissionDbInfo row;
        row.npcId = Db3Reader::getUint(r, "npcId");
        row.missionIndex = Db3Reader::getInt(r, "mission_index");
        row.level = Db3Reader::getInt(r, "level");
        Db3Reader::copyText(row.contentText, Db3Reader::getString(r, "content_text"));
        Db3Reader::copyText(row.completeText, Db3Reader::getString(r, "complete_text"));
        const std::vector<unsigned> item = SaveFile::splitUnitValue(Db3Reader::getString(r, "mission_item").c_str());
        // The text holds the item id, then the count. With fewer than two numbers both fields stay
        // 0, which KivHappinessLayer takes as a mission without an item.
        if (item.size() >= 2) {
            row.missionItem = item[0];
            row.missionItemCount = static_cast<int>(item[1]);
        }
        const std::vector<unsigned> rewards = SaveFile::splitUnitValue(Db3Reader::getString(r, "rewards").c_str());
        // Reads id and count in pairs, so both lists keep the same length. Of five numbers, the
        // passes at 0 and 2 give two rewards, and the fifth number is dropped.
        for (size_t i = 0; i + 1 < rewards.size(); i += 2) {
            row.rewardIds.push_back(rewards[i]);
            row.rewardCounts.push_back(static_cast<int>(rewards[i + 1]));
        }
        row.intimacy = Db3Reader::getInt(r, "intimacy");
        // Level 0 is also what isEmpty() tests, so such a record could not be told from "no
        // mission". The row is logged and still appended.
        if (row.level < 1)
            ox::logError("intimacy_mission: npcId %u mission_index %d has level %d; it is never given", row.npcId,
                         row.missionIndex, row.level);
        rows.push_back(row);
    }
    return true;
}

bool IntimacyTalkDb::loadIntimacyDb(std::vector<IntimacyTalkDbInfo>& rows) {
    std::vector<Db3Reader::Row> cells;
    if (!load("intimacy_talk", cells))
        return false;
    for (const Db3Reader::Row& r : cells) {
        IntimacyTalkDbInfo row;
        row.npcId = Db3Reader::getUint(r, "npcId");
        row.storyId = Db3Reader::getUint(r, "storyId");
        Db3Reader::copyText(row.contentText, Db3Reader::getString(r, "content_text"));
        rows.push_back(row);
    }
    return true;
}
