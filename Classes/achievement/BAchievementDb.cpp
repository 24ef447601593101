/*
 * Turns achievement rows into plain records. Chains are loaded together, without their steps; a
 * step is then fetched on its own by condition type and sub id. Nothing is cached, so each call
 * queries the database again.
 */
#include "achievement/BAchievementDb.h"

#include "Db3Reader.h"
#include "base/EventLog.h"

void BAchievementDb::loadAchievementDbInfo(std::vector<BAchievementDbInfo>& out) {
    std::vector<Db3Reader::Row> rows;
    if (!Db3Reader::loadDatas("data.db", "select * from bachievement", rows)) {
        ox::EventLog::emit("achievement", "data.db: no table bachievement, no achievements");
        return;
    }
    for (const Db3Reader::Row& r : rows) {
        BAchievementDbInfo info;
        info.conditionType = Db3Reader::getInt(r, "condition_type");
        Db3Reader::copyText(info.title, Db3Reader::getString(r, "title"));
        Db3Reader::copyText(info.icon, Db3Reader::getString(r, "icon"));
        Db3Reader::copyText(info.finishDesc, Db3Reader::getString(r, "finishDesc"));
        // Appends, so rows already in the caller's vector stay in front.
        out.push_back(info);
    }
}

// The record is both key and result: the caller sets conditionType and subId first, and only the
// other fields are written here.
bool BAchievementDb::loadAchievementItemDbInfo(BSubAchivementDbInfo& record) {
    std::vector<Db3Reader::Row> rows;
    if (!Db3Reader::loadDatas("data.db", "select * from bachievement_item where condition_type = ? and subId = ?",
                              {record.conditionType, record.subId}, rows) ||
        rows.empty())
        return false;
    const Db3Reader::Row& r = rows.front();
    Db3Reader::copyText(record.desc, Db3Reader::getString(r, "desc"));
    record.param = Db3Reader::getInt(r, "param");
    record.awardType = Db3Reader::getInt(r, "awardType");
    record.awardParam = Db3Reader::getUint(r, "awardParam");
    record.awardCount = Db3Reader::getInt(r, "awardCount");
    return true;
}
