/*
 * Reads the level table into an array indexed by level minus one on the first getInstance(), then
 * hands out copies of its rows.
 */
#include "RoleExpDb.h"

#include <vector>

#include "Db3Reader.h"
#include "base/Log.h"

namespace {
RoleExpDb* g_instance = nullptr;
}

RoleExpDb* RoleExpDb::getInstance() {
    if (!g_instance)
        g_instance = new RoleExpDb();
    return g_instance;
}

void RoleExpDb::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}

RoleExpDb::RoleExpDb() {
    // Numbered before the load, so a level the table lacks still carries its own number beside the
    // zeros.
    for (int i = 0; i < kMaxLevel; ++i)
        m_rows[i].level = i + 1;
    std::vector<Db3Reader::Row> rows;
    if (!Db3Reader::loadDatas("data.db", "select * from role_exp", rows) || rows.empty())
        ox::logError("RoleExpDb: table role_exp of data.db has no rows");
    for (const auto& r : rows) {
        const int level = Db3Reader::getInt(r, "level");
        if (level < 1 || level > kMaxLevel)
            continue;
        // Level 60 goes to index 59; a repeated level overwrites the earlier row.
        m_rows[level - 1].exp = Db3Reader::getInt(r, "exp");
        m_rows[level - 1].totalExp = Db3Reader::getInt(r, "totalExp");
    }
}

bool RoleExpDb::loadExpDbInfo(RoleExpDbInfo& row) const {
    if (row.level < 1 || row.level > kMaxLevel)
        return false;
    row = m_rows[row.level - 1];
    return true;
}
