/*
 * Checks that a package row gives its item and count columns as pairs in column order, with pair n
 * taken from item n+1 and count n+1. A missing row returns 0 and keeps the requested id.
 */
#include "BPackageDb.h"

#include <gtest/gtest.h>

#include "GameTestSupport.h"

namespace {

using BPackageDbTest = gametest::PackageFixture;

TEST_F(BPackageDbTest, PairsAreReadInOrderAndUnfilledPairsAreZero) {
    package(
        "CREATE TABLE package(id INTEGER, type INTEGER, name TEXT, item1 INTEGER, count1 INTEGER,"
        " item2 INTEGER, count2 INTEGER, item3 INTEGER, count3 INTEGER, item4 INTEGER, count4 INTEGER,"
        " item5 INTEGER, count5 INTEGER, item6 INTEGER, count6 INTEGER);"
        "INSERT INTO package (id, type, name, item1, count1) VALUES(110001, 11, 'Starter pack', 90001, 500);"
        "INSERT INTO package VALUES(110002, 11, 'Full pack', 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12);");
    PackageDbInfo row;
    row.id = 110001;
    ASSERT_EQ(BPackageDb::loadPackageDbInfo(row), 1);
    EXPECT_STREQ(row.name, "Starter pack");
    EXPECT_EQ(row.items[0], 90001);
    EXPECT_EQ(row.counts[0], 500);
    // The first row names only its first pair; the other columns are NULL in the table and must
    // read as 0.
    for (int n = 1; n < PackageDbInfo::kItemCount; ++n) {
        EXPECT_EQ(row.items[n], 0) << n;
        EXPECT_EQ(row.counts[n], 0) << n;
    }

    row = PackageDbInfo();
    row.id = 110002;
    ASSERT_EQ(BPackageDb::loadPackageDbInfo(row), 1);
    // The row counts upward, so pair 0 is 1 and 2, and pair 5 is 11 and 12.
    for (int n = 0; n < PackageDbInfo::kItemCount; ++n) {
        EXPECT_EQ(row.items[n], 2 * n + 1) << n;
        EXPECT_EQ(row.counts[n], 2 * n + 2) << n;
    }

    row = PackageDbInfo();
    row.id = 110009;
    EXPECT_EQ(BPackageDb::loadPackageDbInfo(row), 0);
    EXPECT_EQ(row.id, 110009u);
}

}  // namespace
