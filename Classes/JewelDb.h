#pragma once

#include <vector>

#include "BItemDb.h"

// One row of the table "jewel": the common item columns, then how the jewel composes and what it adds.
struct JewelDbInfo : BItemDbInfo {
    int rank = 0;
    int composeToId = 0;
    int composeCount = 0;
    int composeCoin = 0;
    int addAttrType = 0;  // AddAttrType
    int addAttrParam = 0;
};

// Reader of the table "jewel".
class JewelDb final {
public:
    JewelDb() = delete;

    // Fills the row whose id is already set; 0 and the record untouched when there is none.
    static int loadJewelDbInfo(JewelDbInfo& row);
    // Appends every row in table order; 0 when the query failed.
    static int loadJewelDbInfos(std::vector<JewelDbInfo>& rows);
};
