#pragma once

#include "BItemDb.h"

// One row of the table "package": the common item columns, then up to six (item, count) pairs; unused pairs
// are 0.
struct PackageDbInfo : BItemDbInfo {
    static constexpr int kItemCount = 6;

    int items[kItemCount] = {};   // "item1" .. "item6"
    int counts[kItemCount] = {};  // "count1" .. "count6"
};

// Reader of the table "package".
class BPackageDb final {
public:
    BPackageDb() = delete;

    // Fills the row whose id is already set; 0 and the record untouched when there is none.
    static int loadPackageDbInfo(PackageDbInfo& row);
};
