#pragma once

#include <vector>

#include "BItemDb.h"

// One row of the table "equip": the common item columns, then the upgrade path of the piece.
struct BEquipmentDbInfo : BItemDbInfo {
    int level = 0;  // 1 to 10
    int upgradeHerolevel = 0;
    int upgradeToId = 0;
    int upgradeMaterial1 = 0;
    int upgradeMaterial2 = 0;
    int upgradeMaterialCount1 = 0;
    int upgradeMaterialCount2 = 0;
    int upgradeCoin = 0;
    char maxLeveldesc[256] = {};
};

// Reader of the table "equip".
class BEquipmentDb final {
public:
    BEquipmentDb() = delete;

    // Fills the row whose id is already set; 0 and the record untouched when there is none.
    static int loadEquipmentUpgradeDbInfo(BEquipmentDbInfo& row);
    // Appends every row in table order; 0 when the query failed.
    static int loadEquipmentUpgradeDbInfos(std::vector<BEquipmentDbInfo>& rows);
};
