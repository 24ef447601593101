/*
 * Reads the whole prize_mission table through Db3Reader and turns each row into a fixed-size
 * record, finding the values by column name rather than by position.
 */
#include "direct/PrizeMissionDb.h"

#include "Db3Reader.h"

bool PrizeMissionDb::loadPrizeMissionDbInfo(std::vector<PrizeMissionDbInfo>& rows) {
    std::vector<Db3Reader::Row> cells;
    // A failed query returns before anything is appended, so the caller's vector keeps what it
    // held; on success a second call would append the rows again.
    if (!Db3Reader::loadDatas("data.db", "select * from prize_mission", cells))
        return false;
    for (const auto& r : cells) {
        PrizeMissionDbInfo row;
        row.id = Db3Reader::getUint(r, "id");
        row.prizeType = Db3Reader::getUint(r, "prize_type");
        row.missionType = Db3Reader::getUint(r, "mission_type");
        Db3Reader::copyText(row.title, Db3Reader::getString(r, "title"));
        Db3Reader::copyText(row.desc, Db3Reader::getString(r, "desc"));
        row.paramId = Db3Reader::getUint(r, "param_id");
        Db3Reader::copyText(row.paramCount, Db3Reader::getString(r, "param_count"));
        row.prestige = Db3Reader::getUint(r, "prestige");
        row.hidePrize = Db3Reader::getInt(r, "hide_prize");
        rows.push_back(row);
    }
    return true;
}
