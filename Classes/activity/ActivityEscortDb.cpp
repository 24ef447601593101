/*
 * Reads escort data from data.db through Db3Reader, with the search value bound as a parameter.
 * One query lists the fights of a level, the other completes a place whose index the caller has
 * already filled in.
 */
#include "activity/ActivityEscortDb.h"

#include "Db3Reader.h"
#include "base/Log.h"

bool ActivityEscortDb::loadActivityEscortDbInfo(int level, std::vector<ActivityEscortDbInfo>& rows) {
    std::vector<Db3Reader::Row> cells;
    // False means the query failed; a level without fights returns true and adds nothing.
    if (!Db3Reader::loadDatas("data.db", "select * from activity_escort where level = ?", {level}, cells))
        return false;
    for (const Db3Reader::Row& r : cells) {
        ActivityEscortDbInfo row;
        row.level = level;
        row.mapId = Db3Reader::getInt(r, "map_id");
        row.mapIndex = Db3Reader::getInt(r, "map_index");
        row.payGold = Db3Reader::getInt(r, "pay_gold");
        // Rows are appended, so entries already in the caller's vector stay.
        rows.push_back(row);
    }
    return true;
}

bool ActivityEscortDb::loadActivityEscortPlaces(ActivityEscortPlaceDbInfo& place) {
    std::vector<Db3Reader::Row> cells;
    if (!Db3Reader::loadDatas("data.db", "select * from activity_escort_places where place_index = ?",
                              {place.placeIndex}, cells))
        return false;  // the reader has logged the failed query
    if (cells.empty()) {
        ox::logError("ActivityEscortDb: data.db activity_escort_places has no place_index %d",
                     place.placeIndex);
        return false;
    }
    // Only the first match is used. On either failure above, name and icon keep what the caller
    // had in them.
    const Db3Reader::Row& r = cells.front();
    Db3Reader::copyText(place.name, Db3Reader::getString(r, "name"));
    Db3Reader::copyText(place.icon, Db3Reader::getString(r, "icon"));
    return true;
}
