/*
 * Tests how rows of the role table turn into RoleDbInfo values when columns, cells, ids or the
 * table itself are missing, or a text is too long. Each test packages its own SQL before it
 * creates RoleDb, since the rows come from that package. Lookups report success by their return
 * value and copy the row into the caller's struct.
 */
#include "RoleDb.h"

#include <gtest/gtest.h>

#include <cstring>

#include "GameTestSupport.h"

namespace {

class RoleDbTest : public gametest::PackageFixture {
protected:
    void TearDown() override {
        // A surviving instance would hand this test's rows to the next.
        RoleDb::deleteInstance();
        gametest::PackageFixture::TearDown();
    }
};

TEST_F(RoleDbTest, RowsWithMissingAndNullCellsReadAsNeutralValues) {
    // No "armature_type" column at all; NULL icon; a repeated id.
    package(
        "CREATE TABLE role(id INTEGER, name TEXT, small_icon TEXT, big_icon TEXT, armature TEXT,"
        " half_box_x INTEGER, half_box_y TEXT, use_aabb INTEGER);"
        "INSERT INTO role VALUES(1, 'Rowan', NULL, 'big.png', 'hero', 30, '60.9', 2),"
        "(2, 'Mossling', 's.png', 'b.png', 'mon', NULL, NULL, -1),"
        "(1, 'Second Rowan', 'x.png', 'x.png', 'x', 1, 1, 0);");
    RoleDb* db = RoleDb::createInstance();
    ASSERT_EQ(db, RoleDb::createInstance());
    ASSERT_EQ(db->getDbInfos().size(), 3u);

    RoleDbInfo row;
    // The table keeps both rows with id 1, and the lookup takes the first, Rowan.
    ASSERT_TRUE(db->loadRoleDbInfo(1, row));
    EXPECT_STREQ(row.name, "Rowan");
    EXPECT_STREQ(row.smallIcon, "");
    EXPECT_STREQ(row.bigIcon, "big.png");
    EXPECT_FLOAT_EQ(row.halfBoxX, 30.0f);
    EXPECT_FLOAT_EQ(row.halfBoxY, 60.0f);  // parsed as an integer
    // 2 is on and -1 below is off, so nonzero alone is not enough.
    EXPECT_TRUE(row.useAabb);
    EXPECT_EQ(row.armatureType, 0);

    ASSERT_TRUE(db->loadRoleDbInfo(2, row));
    EXPECT_FALSE(row.useAabb);  // -1
    EXPECT_FLOAT_EQ(row.halfBoxX, 0.0f);
}

TEST_F(RoleDbTest, UnknownIdLeavesTheRowUntouched) {
    package("CREATE TABLE role(id INTEGER, name TEXT); INSERT INTO role VALUES(1, 'Rowan');");
    RoleDbInfo row;
    row.id = 77;
    std::strcpy(row.name, "kept");
    EXPECT_FALSE(RoleDb::createInstance()->loadRoleDbInfo(row));
    EXPECT_EQ(row.id, 77u);
    EXPECT_STREQ(row.name, "kept");
}

TEST_F(RoleDbTest, LongNameIsCutWithoutSplittingACharacter) {
    // 10 three-byte characters: 30 bytes, 31 with the terminator, in a 32-byte field ... plus one more.
    std::string name;
    // Eleven characters are 33 bytes. A cut at 31 would keep one byte of the eleventh, so it falls
    // back to 30.
    for (int i = 0; i < 11; ++i)
        name += "\xE7\x8C\xAB";
    package("CREATE TABLE role(id INTEGER, name TEXT); INSERT INTO role VALUES(1, '" + name + "');");
    RoleDbInfo row;
    ASSERT_TRUE(RoleDb::createInstance()->loadRoleDbInfo(1, row));
    EXPECT_EQ(std::strlen(row.name), 30u);
    EXPECT_EQ(std::string(row.name), name.substr(0, 30));
}

TEST_F(RoleDbTest, MissingTableGivesAnEmptyTable) {
    package("CREATE TABLE other(v TEXT);");
    EXPECT_TRUE(RoleDb::createInstance()->getDbInfos().empty());
    // getInstance() does not create one after the delete.
    RoleDb::deleteInstance();
    EXPECT_EQ(RoleDb::getInstance(), nullptr);
}

}  // namespace
