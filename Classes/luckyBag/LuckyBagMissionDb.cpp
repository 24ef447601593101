/*
 * Turns the rows of the "luckybag_mission" table into records for the caller's vector, checking
 * only the mission type.
 */
#include "luckyBag/LuckyBagMissionDb.h"

#include "Db3Reader.h"
#include "base/Log.h"

bool LuckyBagMissionDb::loadLuckyBagMissionDbInfo(std::vector<LuckyBagMissionDbInfo>& rows) {
    std::vector<Db3Reader::Row> cells;
    // A failed query returns before rows is touched.
    if (!Db3Reader::loadDatas("data.db", "select * from luckybag_mission", cells))
        return false;
    // rows is not cleared first, so loading twice into one vector holds each mission twice.
    for (const auto& r : cells) {
        LuckyBagMissionDbInfo row;
        row.missionType = Db3Reader::getInt(r, "mission_type");
        Db3Reader::copyText(row.content, Db3Reader::getString(r, "content"));
        row.missionCount = Db3Reader::getInt(r, "mission_count");
        row.id = Db3Reader::getInt(r, "id");
        if (row.missionType < DAILY_MISSION_CLEAR_LEVEL || row.missionType > DAILY_MISSION_SCENERY)
            ox::logError("luckybag_mission: id %d has mission_type %d, which nothing counts", row.id,
                         row.missionType);
        rows.push_back(row);
    }
    return true;
}
