/*
 * Turns the rows of the activity table into fixed-size records, in the order the query returns
 * them. A failed query returns before the output is touched; otherwise the new records go behind
 * those already in the vector.
 */
#include "activity/ActivityMainDb.h"

#include <string>

#include "Db3Reader.h"
#include "Helper.h"
#include "TextDb.h"

bool ActivityMainDb::loadActivityMainDbInfo(std::vector<ActivityMainDbInfo>& rows) {
    std::vector<Db3Reader::Row> cells;
    if (!Db3Reader::loadDatas("data.db", "select * from activity", cells))
        return false;
    // Looked up once, as each record gets the same text.
    const std::string timeText = TextDb::getText("activity_allDay");
    for (const auto& r : cells) {
        ActivityMainDbInfo row;
        Db3Reader::copyText(row.activityId, Db3Reader::getString(r, "activity_id"));
        Db3Reader::copyText(row.name, Db3Reader::getString(r, "name"));
        row.totalTimes = Db3Reader::getInt(r, "total_times");
        row.contributionPerTime = Db3Reader::getInt(r, "contribution_per_time");
        row.expRatio = Db3Reader::getFloat(r, "exp_ratio");
        row.coinRatio = Db3Reader::getFloat(r, "coin_ratio");
        std::vector<std::string> unlock;
        Helper::split(Db3Reader::getString(r, "unlock_condition"), '#', unlock);
        // A cell "3#120" gives 3 and 120, while "120" has one part and leaves both numbers 0.
        if (unlock.size() >= 2) {
            row.unlockCondition[0] = Db3Reader::toInt(unlock[0]);
            row.unlockCondition[1] = Db3Reader::toInt(unlock[1]);
        }
        Db3Reader::copyText(row.timeText, timeText);
        Db3Reader::copyText(row.description, Db3Reader::getString(r, "discription"));
        Db3Reader::copyText(row.icon, Db3Reader::getString(r, "icon"));
        Db3Reader::copyText(row.awardText, Db3Reader::getString(r, "award_text"));
        rows.push_back(row);
    }
    return true;
}
