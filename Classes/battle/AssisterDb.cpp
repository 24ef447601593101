/*
 * Reads the "assister" table into plain rows, one record per table row, with columns matched by
 * name. The caller's vector is only added to, and only once the query has succeeded.
 */
#include "battle/AssisterDb.h"

#include <cstdio>

#include "Db3Reader.h"

bool AssisterDb::loadAssisterDbInfo(std::vector<AssisterBaseDbInfo>& rows) {
    std::vector<Db3Reader::Row> cells;
    if (!Db3Reader::loadDatas("data.db", "select * from assister", cells))
        return false;
    char column[16];
    for (const auto& r : cells) {
        AssisterBaseDbInfo info;
        info.id = Db3Reader::getUint(r, "id");
        info.battleType = Db3Reader::getInt(r, "battleType");
        info.assisterType = Db3Reader::getInt(r, "assisterType");
        info.coin = Db3Reader::getInt(r, "coin");
        info.yuanbao = Db3Reader::getInt(r, "yuanbao");
        info.freeTimes = Db3Reader::getInt(r, "freeTimes");
        info.unlockStoryId = Db3Reader::getUint(r, "unlockStoryId");
        info.skillForHero = Db3Reader::getUint(r, "skillForHero");
        for (int i = 0; i < AssisterBaseDbInfo::kSkillCount; ++i) {
            // The columns count from 1 and the array from 0, so i = 0 reads "skill1" and i = 4
            // reads "skill5"; both fit the 16 bytes easily.
            std::snprintf(column, sizeof column, "skill%d", i + 1);
            info.skills[i] = Db3Reader::getUint(r, column);
        }
        info.jewel_unlock_intimacy = Db3Reader::getInt(r, "jewel_unlock_intimacy");
        rows.push_back(info);
    }
    return true;
}
