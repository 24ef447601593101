#include "BPackageDb.h"

#include <cstdio>
#include <string>

#include "Db3Reader.h"
#include "base/Log.h"

int BPackageDb::loadPackageDbInfo(PackageDbInfo& row) {
    // The id is bound as an integer: a double-quoted literal is not a text in every SQLite build.
    BItemDb::Row cells;
    if (!Db3Reader::loadData("data.db", "select * from package where id=?", {row.id}, cells))
        return 0;  // the reader has logged the failed query
    if (cells.empty()) {
        ox::logPrint(ox::LogPriority::Warn, "orvix", "BPackageDb: table package has no row %u", row.id);
        return 0;
    }
    BItemDb::fillItemDbInfo(cells, row);
    for (int n = 1; n <= PackageDbInfo::kItemCount; ++n) {
        row.items[n - 1] = Db3Reader::getInt(cells, ("item" + std::to_string(n)).c_str());
        row.counts[n - 1] = Db3Reader::getInt(cells, ("count" + std::to_string(n)).c_str());
    }
    return 1;
}
