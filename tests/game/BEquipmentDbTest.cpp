/*
 * Loads equipment rows from a small SQL table placed in a test package and checks both lookups of
 * BEquipmentDb: one row by id, and the whole table. Both return 1 on success and 0 when nothing
 * could be loaded.
 */
#include "BEquipmentDb.h"

#include <gtest/gtest.h>

#include "GameTestSupport.h"

namespace {

using BEquipmentDbTest = gametest::PackageFixture;

// Id 20002 is inserted before 20001, so table order and id order differ. The doubled backslash
// puts a backslash and an n into the SQL text, which the loader must turn into a line break.
const char* kEquip =
    "CREATE TABLE equip(id INTEGER, type INTEGER, name TEXT, desc TEXT, level INTEGER,"
    " upgradeHerolevel INTEGER, upgradeToId INTEGER, upgradeMaterial1 INTEGER, upgradeMaterial2 INTEGER,"
    " upgradeMaterialCount1 INTEGER, upgradeMaterialCount2 INTEGER, upgradeCoin INTEGER, maxLeveldesc TEXT);"
    "INSERT INTO equip VALUES"
    " (20002, 2, 'Bronze sword', 'Sharp.\\nHeavy.', 2, 10, 20003, 60001, 60002, 3, 1, 500, ''),"
    " (20001, 2, 'Wooden sword', '', 1, 5, 20002, 60001, 0, 2, 0, 100, 'Top level');";

TEST_F(BEquipmentDbTest, SingleRowHoldsTheItemColumnsAndTheUpgradePath) {
    package(kEquip);
    BEquipmentDbInfo row;
    // The id is the input; the other fields are filled from the row found.
    row.id = 20002;
    ASSERT_EQ(BEquipmentDb::loadEquipmentUpgradeDbInfo(row), 1);
    EXPECT_STREQ(row.name, "Bronze sword");
    EXPECT_STREQ(row.desc, "Sharp.\nHeavy.");
    EXPECT_EQ(row.type, 2);
    EXPECT_EQ(row.level, 2);
    EXPECT_EQ(row.upgradeHerolevel, 10);
    EXPECT_EQ(row.upgradeToId, 20003);
    EXPECT_EQ(row.upgradeMaterial1, 60001);
    EXPECT_EQ(row.upgradeMaterial2, 60002);
    EXPECT_EQ(row.upgradeMaterialCount1, 3);
    EXPECT_EQ(row.upgradeMaterialCount2, 1);
    EXPECT_EQ(row.upgradeCoin, 500);

    BEquipmentDbInfo missing;
    missing.id = 29999;
    EXPECT_EQ(BEquipmentDb::loadEquipmentUpgradeDbInfo(missing), 0);
    EXPECT_EQ(missing.level, 0);
}

TEST_F(BEquipmentDbTest, WholeTableIsAppendedInTableOrder) {
    package(kEquip);
    // Starts with one element to show that loading appends: 1 + 2 rows give 3.
    std::vector<BEquipmentDbInfo> rows(1);
    // The result is a success flag, not the number of rows.
    ASSERT_EQ(BEquipmentDb::loadEquipmentUpgradeDbInfos(rows), 1);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].id, 20002u);
    EXPECT_EQ(rows[2].id, 20001u);
    EXPECT_STREQ(rows[2].maxLeveldesc, "Top level");
}

TEST_F(BEquipmentDbTest, MissingTableGivesZeroAndNoRows) {
    package("CREATE TABLE other(v TEXT);");
    std::vector<BEquipmentDbInfo> rows;
    EXPECT_EQ(BEquipmentDb::loadEquipmentUpgradeDbInfos(rows), 0);
    EXPECT_TRUE(rows.empty());
}

}  // namespace
