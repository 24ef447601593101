#include "BFoodDb.h"

#include "Db3Reader.h"
#include "base/Log.h"

int BFoodDb::loadFoodDbInfo(BFoodDbInfo& row) {
    // The id is bound as an integer: a double-quoted literal is not a text in every SQLite build.
    BItemDb::Row cells;
    if (!Db3Reader::loadData("data.db", "select * from bfood where id=?", {row.id}, cells))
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
