/*
 * Copies one column of a table into the caller's array, dropping rows beyond its capacity and
 * leaving slots without a row as they were.
 */
#include "skill/SkillUpgradeDb.h"

#include <vector>

#include "Db3Reader.h"

int SkillUpgradeDb::loadDbInfos(int* out, int capacity) {
    if (!out || capacity <= 0)
        return 0;
    std::vector<Db3Reader::Row> rows;
    Db3Reader::loadDatas("data.db", "select * from skill_upgrade", rows);
    int written = 0;
    for (const auto& r : rows) {
        if (written >= capacity)
            break;
        out[written++] = Db3Reader::getInt(r, "coin");
    }
    return written;
}
