/*
 * Checks that loading a food row by id fills the record the caller prepared and returns 1, or
 * returns 0 and keeps the id when no row matches.
 */
#include "BFoodDb.h"

#include <gtest/gtest.h>

#include "GameTestSupport.h"

namespace {

using BFoodDbTest = gametest::PackageFixture;

TEST_F(BFoodDbTest, ReadsEffectAndValueAfterTheItemColumns) {
    package(
        "CREATE TABLE bfood(id INTEGER, type INTEGER, name TEXT, can_use INTEGER, effect_type INTEGER,"
        " value TEXT);"
        "INSERT INTO bfood VALUES(40001, 4, 'Honey bun', 1, 3, '250'), (40002, 4, 'Broth', 1, 1, 'lots');");
    BFoodDbInfo row;
    row.id = 40001;
    ASSERT_EQ(BFoodDb::loadFoodDbInfo(row), 1);
    EXPECT_STREQ(row.name, "Honey bun");
    EXPECT_TRUE(row.canUse);
    EXPECT_EQ(row.effectType, BFOOD_EFFECT_COIN);
    EXPECT_EQ(row.value, 250);

    // The record is reset before each further load, so nothing read for the previous food can
    // stand in for a missing value.
    row = BFoodDbInfo();
    row.id = 40002;
    ASSERT_EQ(BFoodDb::loadFoodDbInfo(row), 1);
    EXPECT_EQ(row.value, 0);  // not a number

    row = BFoodDbInfo();
    row.id = 40009;
    EXPECT_EQ(BFoodDb::loadFoodDbInfo(row), 0);
    EXPECT_EQ(row.id, 40009u);
    EXPECT_EQ(row.effectType, 0);
}

}  // namespace
