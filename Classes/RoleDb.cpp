/*
 * Loads the table "role" into memory when the instance is made and answers lookups by id with
 * copies of its rows. createInstance() has to run first: getInstance() gives null before it and
 * after deleteInstance(), a case Role::initialize() checks for.
 */
#include "RoleDb.h"

#include "Db3Reader.h"

namespace {
RoleDb* g_instance = nullptr;
}

RoleDb* RoleDb::createInstance() {
    if (!g_instance)
        g_instance = new RoleDb();
    return g_instance;
}

RoleDb* RoleDb::getInstance() {
    return g_instance;
}

void RoleDb::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}

RoleDb::RoleDb() {
    std::vector<Db3Reader::Row> rows;
    Db3Reader::loadDatas("data.db", "select * from role", rows);
    m_rows.reserve(rows.size());
    for (const auto& r : rows) {
        RoleDbInfo info;
        info.id = Db3Reader::getUint(r, "id");
        Db3Reader::copyText(info.name, Db3Reader::getString(r, "name"));
        Db3Reader::copyText(info.smallIcon, Db3Reader::getString(r, "small_icon"));
        Db3Reader::copyText(info.bigIcon, Db3Reader::getString(r, "big_icon"));
        Db3Reader::copyText(info.armature, Db3Reader::getString(r, "armature"));
        info.halfBoxX = static_cast<float>(Db3Reader::getInt(r, "half_box_x"));
        info.halfBoxY = static_cast<float>(Db3Reader::getInt(r, "half_box_y"));
        // Values above 0 set the flag; 0 and negative numbers leave it off.
        info.useAabb = Db3Reader::getInt(r, "use_aabb") > 0;
        info.armatureType = Db3Reader::getInt(r, "armature_type");
        m_rows.push_back(info);
    }
}

bool RoleDb::loadRoleDbInfo(RoleDbInfo& row) const {
    // Searches in table order, so the first row wins when an id is repeated.
    for (const auto& r : m_rows) {
        if (r.id == row.id) {
            row = r;
            return true;
        }
    }
    return false;
}

bool RoleDb::loadRoleDbInfo(unsigned id, RoleDbInfo& row) const {
    // Written before the search, so the id stays in the row even when nothing is found.
    row.id = id;
    return loadRoleDbInfo(row);
}
