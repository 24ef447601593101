#include "JewelDb.h"

#include "Db3Reader.h"
#include "base/Log.h"

namespace {

void fillJewel(const BItemDb::Row& cells, JewelDbInfo& row) {
    BItemDb::fillItemDbInfo(cells, row);
    row.rank = Db3Reader::getInt(cells, "rank");
    row.composeToId = Db3Reader::getInt(cells, "composeToId");
    row.composeCount = Db3Reader::getInt(cells, "composeCount");
    row.composeCoin = Db3Reader::getInt(cells, "composeCoin");
    row.addAttrType = Db3Reader::getInt(cells, "addAttrType");
    row.addAttrParam = Db3Reader::getInt(cells, "addAttrParam");
}

}  // namespace

int JewelDb::loadJewelDbInfo(JewelDbInfo& row) {
    // The id is bound as an integer: a double-quoted literal is not a text in every SQLite build.
    BItemDb::Row cells;
    if (!Db3Reader::loadData("data.db", "select * from jewel where id=?", {row.id}, cells))
        return 0;  // the reader has logged the failed query
    if (cells.empty()) {
        ox::logPrint(ox::LogPriority::Warn, "orvix", "JewelDb: table jewel has no row %u", row.id);
        return 0;
    }
    fillJewel(cells, row);
    return 1;
}

int JewelDb::loadJewelDbInfos(std::vector<JewelDbInfo>& rows) {
    std::vector<BItemDb::Row> all;
    if (!Db3Reader::loadDatas("data.db", "select * from jewel", all))
        return 0;
    rows.reserve(rows.size() + all.size());
    for (const auto& cells : all) {
        rows.emplace_back();
        fillJewel(cells, rows.back());
    }
    return 1;
}
