/*
 * Loads all battle role rows into a map keyed by role id, once, when the single instance is
 * constructed; later lookups copy from that map and run no query. createInstance() has to come
 * before getInstance() is of use, since the latter creates nothing and returns null until then.
 */
#include "BattleRoleDb.h"

#include <vector>

#include "Db3Reader.h"

namespace {
BattleRoleDb* g_instance = nullptr;
}

BattleRoleDb* BattleRoleDb::createInstance() {
    if (!g_instance)
        g_instance = new BattleRoleDb();
    return g_instance;
}

BattleRoleDb* BattleRoleDb::getInstance() {
    return g_instance;
}

void BattleRoleDb::deleteInstance() {
    delete g_instance;
    // Cleared so that getInstance() reports null again and a later createInstance() reads the
    // table afresh.
    g_instance = nullptr;
}

BattleRoleDb::BattleRoleDb() {
    std::vector<Db3Reader::Row> rows;
    // The result is not checked here: whatever rows arrived are stored, and with none the map
    // stays empty and each lookup returns false.
    Db3Reader::loadDatas("data.db", "select * from battle_role", rows);
    for (const auto& r : rows) {
        RoleBaseAttrDbInfo info;
        // Cells are fetched by column name, so the order of the table's columns does not matter.
        // reserved1 and reserved2 are not filled and keep 0.
        info.wuxing = Db3Reader::getUint(r, "wuxing");
        info.sleepDefense = Db3Reader::getUint(r, "sleepDefense");
        info.stunDefense = Db3Reader::getUint(r, "stunDefense");
        info.poisonDefense = Db3Reader::getUint(r, "poisonDefense");
        info.petrifydDefense = Db3Reader::getUint(r, "petrifydDefense");
        info.metalDefense = Db3Reader::getUint(r, "metalDefense");
        info.woodDefense = Db3Reader::getUint(r, "woodDefense");
        info.waterDefense = Db3Reader::getUint(r, "waterDefense");
        info.fireDefense = Db3Reader::getUint(r, "fireDefense");
        info.earthDefense = Db3Reader::getUint(r, "earthDefense");
        info.steelBloodMagic = Db3Reader::getUint(r, "steelBloodMagic");
        info.steelBloodPhysic = Db3Reader::getUint(r, "steelBloodPhysic");
        info.stamina = Db3Reader::getFloat(r, "stamina");
        info.strength = Db3Reader::getFloat(r, "strength");
        info.magic = Db3Reader::getFloat(r, "magic");
        info.defence = Db3Reader::getFloat(r, "defence");
        info.dexterity = Db3Reader::getFloat(r, "dexterity");
        info.quality = Db3Reader::getFloat(r, "quality");
        info.staminaGrowRatio = Db3Reader::getUint(r, "staminaGrowRatio");
        info.strengthGrowRatio = Db3Reader::getUint(r, "strengthGrowRatio");
        info.magicGrowRatio = Db3Reader::getUint(r, "magicGrowRatio");
        info.defenceGrowRatio = Db3Reader::getUint(r, "defenceGrowRatio");
        info.dexterityGrowRatio = Db3Reader::getUint(r, "dexterityGrowRatio");
        // The first row of an id wins, as for every other keyed table.
        m_rows.emplace(Db3Reader::getInt(r, "id"), info);
    }
}

bool BattleRoleDb::loadRoleBaseAttrDbInfo(int roleId, RoleBaseAttrDbInfo& row) const {
    auto it = m_rows.find(roleId);
    if (it == m_rows.end())
        return false;
    row = it->second;
    return true;
}
