/*
 * Looks up one feeling per call; a failed query and a missing row both give "".
 */
#include "FeelingDb.h"

#include "Db3Reader.h"

std::string FeelingDb::loadFeeling(int storyId) {
    Db3Reader::Row r;
    if (!Db3Reader::loadData("data.db", "select * from feeling where storyId = ?", {storyId}, r))
        return std::string();
    return Db3Reader::getString(r, "name");
}
