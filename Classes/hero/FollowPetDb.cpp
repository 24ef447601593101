/*
 * Loads the follow_pet table from data.db and appends one FollowPetDbInfo per row to the caller's
 * vector.
 */
#include "hero/FollowPetDb.h"

#include "Db3Reader.h"

bool FollowPetDb::loadFollowPetDbInfos(std::vector<FollowPetDbInfo>& rows) {
    std::vector<Db3Reader::Row> cells;
    if (!Db3Reader::loadDatas("data.db", "select * from follow_pet", cells))
        return false;
    for (const auto& r : cells) {
        FollowPetDbInfo row;
        row.follow_pet_id = Db3Reader::getUint(r, "follow_pet_id");
        // The texts are copied into the record's own fixed arrays of 256, 128 and 256 chars, so
        // they do not depend on the cells once loading ends.
        Db3Reader::copyText(row.desc, Db3Reader::getString(r, "desc"));
        Db3Reader::copyText(row.func_title, Db3Reader::getString(r, "func_title"));
        Db3Reader::copyText(row.func_desc, Db3Reader::getString(r, "func_desc"));
        row.condition = Db3Reader::getInt(r, "condition");
        row.func_type = Db3Reader::getInt(r, "func_type");
        row.condition_type = Db3Reader::getInt(r, "condition_type");
        rows.push_back(row);
    }
    return true;
}
