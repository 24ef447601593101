#include "BFoodDb.h"

#include <cstdio>

#include "Db3Reader.h"
#include "base/Log.h"

int BFoodDb::loadFoodDbInfo(BFoodDbInfo& row) {
    char sql[64];
    snprintf(sql, sizeof sql, "select * from bfood where id=\"%u\"", row.id);
    BItemDb::Row cells;
    if (!Db3Reader::loadData("data.db", sql, cells))
        return 0;  // the reader has logged the failed query
    if (cells.empty()) {
        ox::logPrint(ox::LogPriority::Warn, "orvix", "BFoodDb: table bfood has no row %u", row.id);
        return 0;
    }
    BItemDb::fillItemDbInfo(cells, row);
    row.effectType = Db3Reader::getInt(cells, "effect_type");
    row.value = Db3Reader::getInt(cells, "value");
    return 1;
}
