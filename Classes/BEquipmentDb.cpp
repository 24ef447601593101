/*
 * Reads equipment records from the database, one by id or the whole table. Both readers pass each
 * row through fillEquipment, so a new column needs to be read there only.
 */
#include "BEquipmentDb.h"

#include "Db3Reader.h"
#include "base/Log.h"

namespace {

void fillEquipment(const BItemDb::Row& cells, BEquipmentDbInfo& row) {
    // The common part includes the id, which is overwritten with the one from the row.
    BItemDb::fillItemDbInfo(cells, row);
    row.level = Db3Reader::getInt(cells, "level");
    row.upgradeHerolevel = Db3Reader::getInt(cells, "upgradeHerolevel");
    row.upgradeToId = Db3Reader::getInt(cells, "upgradeToId");
    row.upgradeMaterial1 = Db3Reader::getInt(cells, "upgradeMaterial1");
    row.upgradeMaterial2 = Db3Reader::getInt(cells, "upgradeMaterial2");
    row.upgradeMaterialCount1 = Db3Reader::getInt(cells, "upgradeMaterialCount1");
    row.upgradeMaterialCount2 = Db3Reader::getInt(cells, "upgradeMaterialCount2");
    row.upgradeCoin = Db3Reader::getInt(cells, "upgradeCoin");
    Db3Reader::copyText(row.maxLeveldesc, Db3Reader::getString(cells, "maxLeveldesc"));
}

}  // namespace

int BEquipmentDb::loadEquipmentUpgradeDbInfo(BEquipmentDbInfo& row) {
    // The id is bound as an integer: a double-quoted literal is not a text in every SQLite build.
    BItemDb::Row cells;
    if (!Db3Reader::loadData("data.db", "select * from equip where id=?", {row.id}, cells))
        return 0;  // the reader has logged the failed query
    // An id without a row is no query error: the reader succeeds and leaves the cells empty.
    if (cells.empty()) {
        ox::logPrint(ox::LogPriority::Warn, "orvix", "BEquipmentDb: table equip has no row %u", row.id);
        return 0;
    }
    fillEquipment(cells, row);
    return 1;
}

int BEquipmentDb::loadEquipmentUpgradeDbInfos(std::vector<BEquipmentDbInfo>& rows) {
    std::vector<BItemDb::Row> all;
    if (!Db3Reader::loadDatas("data.db", "select * from equip", all))
        return 0;
    // The caller's rows are kept: 5 held and 40 read reserve room for 45.
    rows.reserve(rows.size() + all.size());
    for (const auto& cells : all) {
        rows.emplace_back();
        fillEquipment(cells, rows.back());
    }
    // A table without rows also ends here, with 1.
    return 1;
}
