#pragma once

#include <vector>

// One row of the table "equipRank": an equipment at one strengthening rank.
struct EquipmentRankDbInfo {
    int id = 0;  // the equipment's item id
    int rank = 0;
    int strengthenCoin = 0;
    int strengthenTickets = 0;
    int upgradeGivebackTickets = 0;
    int addAttrType1 = 0;
    int addAttrType2 = 0;
    int addAttrParam1 = 0;
    int addAttrParam2 = 0;
};

class EquipmentRankDb final {
public:
    EquipmentRankDb() = delete;

    // Appends every row in table order; 0 when the query fails, else 1.
    static int loadEquipmentRankDbInfos(std::vector<EquipmentRankDbInfo>& rows);
    // Fills the row of the id and rank set in `row`; 0 and `row` unchanged when there is none.
    static int loadEquipmentRankDbInfo(EquipmentRankDbInfo& row);
};
