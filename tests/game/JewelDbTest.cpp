/*
 * Checks that jewel rows come back from the packaged database, one at a time by id and as a whole
 * table in insertion order. Each test writes its SQL with package() and then calls the static
 * loaders, whose result is 1 for a successful read and 0 when the row or the table is absent.
 */
#include "JewelDb.h"

#include <gtest/gtest.h>

#include "GameTestSupport.h"

namespace {

using JewelDbTest = gametest::PackageFixture;

const char* kJewel =
    "CREATE TABLE jewel(id INTEGER, type INTEGER, name TEXT, rank INTEGER, composeToId INTEGER,"
    " composeCount INTEGER, composeCoin INTEGER, addAttrType INTEGER, addAttrParam INTEGER);"
    "INSERT INTO jewel VALUES(100001, 10, 'Red chip', 1, 100002, 3, 200, 1, 50),"
    " (100002, 10, 'Red stone', 2, 0, 0, 0, 1, 120);";

TEST_F(JewelDbTest, SingleRowAndWholeTable) {
    package(kJewel);
    JewelDbInfo row;
    row.id = 100001;
    ASSERT_EQ(JewelDb::loadJewelDbInfo(row), 1);
    EXPECT_STREQ(row.name, "Red chip");
    EXPECT_EQ(row.type, 10);
    EXPECT_EQ(row.rank, 1);
    EXPECT_EQ(row.composeToId, 100002);
    EXPECT_EQ(row.composeCount, 3);
    EXPECT_EQ(row.composeCoin, 200);
    EXPECT_EQ(row.addAttrType, 1);
    EXPECT_EQ(row.addAttrParam, 50);

    std::vector<JewelDbInfo> rows;
    ASSERT_EQ(JewelDb::loadJewelDbInfos(rows), 1);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].id, 100001u);
    EXPECT_EQ(rows[1].addAttrParam, 120);
}

TEST_F(JewelDbTest, MissingRowAndMissingTable) {
    package(kJewel);
    JewelDbInfo row;
    row.id = 100009;
    EXPECT_EQ(JewelDb::loadJewelDbInfo(row), 0);
    // The id was set but nothing was found, so the remaining fields must still hold their
    // defaults.
    EXPECT_EQ(row.rank, 0);

    package("CREATE TABLE other(v TEXT);");
    // The database was replaced after a read had already happened, so the reader's copied flag is
    // cleared before the next load.
    Db3Reader::resetCopiedFlag();
    std::vector<JewelDbInfo> rows;
    EXPECT_EQ(JewelDb::loadJewelDbInfos(rows), 0);
    EXPECT_TRUE(rows.empty());
}

}  // namespace
