/*
 * Reads a small collection table through CollectionDb and checks how its columns become fields,
 * including NULL and absent ones, and which rows count towards a level's total for an item.
 * Loading a row keeps it in the instance, which the getter then answers from.
 */
#include "CollectionDb.h"

#include <gtest/gtest.h>

#include "GameTestSupport.h"

namespace {

class CollectionDbTest : public gametest::PackageFixture {
protected:
    void TearDown() override {
        CollectionDb::deleteInstance();
        gametest::PackageFixture::TearDown();
    }
};

TEST_F(CollectionDbTest, RowsReadWithTheirFlagsAndTheFirstOfAnIdWins) {
    package(
        "CREATE TABLE collection(id INTEGER, level_id INTEGER, need_story_id INTEGER, item_id INTEGER,"
        " itemCount INTEGER, need_ui INTEGER, need_effect INTEGER, treasure_box INTEGER, name TEXT, sound "
        "TEXT,"
        " box_type INTEGER);"
        "INSERT INTO collection VALUES(101, 1, 0, 19001, 2, -1, -1, -1, 'Herb', NULL, 1),"
        "(102, 1, 0, 19001, 1, 0, 0, 2, 'Herb', 's.mp3', 0),"
        "(103, 1, 4010102, 19001, 1, 0, 0, 0, 'Hidden', '', 0),"
        "(104, 2, 0, 19001, 1, 0, 0, 0, 'Elsewhere', '', 0),"
        "(105, 1, 0, 90001, 1, 0, 0, 0, 'Coins', '', 0),"
        "(101, 9, 0, 0, 0, 0, 0, 0, 'Second', '', 0);");
    CollectionDb* db = CollectionDb::createInstance();
    const CollectionDbInfo* herb = db->loadCollectionDbInfo(101);
    ASSERT_NE(herb, nullptr);
    // Both calls must return the same record, not two equal copies.
    EXPECT_EQ(herb, db->getCollectionDbInfo(101));
    EXPECT_STREQ(herb->name, "Herb");
    EXPECT_EQ(herb->levelId, 1u);
    EXPECT_EQ(herb->itemCount, 2u);
    EXPECT_TRUE(herb->needUi);        // not 0
    EXPECT_TRUE(herb->needEffect);    // not 0
    EXPECT_FALSE(herb->treasureBox);  // greater than 0 only
    EXPECT_STREQ(herb->sound, "");
    EXPECT_EQ(herb->coinCount, 0u);  // no such column
    EXPECT_EQ(herb->boxType, 1);
    EXPECT_TRUE(db->loadCollectionDbInfo(102)->treasureBox);
    // An unknown id gives null, so a caller has to test the result before reading from it.
    EXPECT_EQ(db->loadCollectionDbInfo(999), nullptr);

    // Level 1, always present, giving item 19001: 101 (first row), 102; not 103 (story), 104 (level 2).
    EXPECT_EQ(db->getTotalItemCountByLevelId(1, 19001), 2u);
    // The total above counts rows, not pieces: the itemCount values of 101 and 102 are 2 and 1 and
    // would add up to 3.
    EXPECT_EQ(db->getTotalItemCountByLevelId(1, 12345), 0u);
}

}  // namespace
