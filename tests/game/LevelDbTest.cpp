/*
 * Checks how level rows are read into LevelDb and looked up by id, by type and by map. The
 * singleton reads the packaged table when it is created, so package() has to come before
 * createInstance(), and TearDown deletes the instance so that the next test reads its own table.
 * One extra row for level zero follows the table's rows, even when the query fails.
 */
#include "level/LevelDb.h"

#include <gtest/gtest.h>

#include "GameTestSupport.h"

namespace {

class LevelDbTest : public gametest::PackageFixture {
protected:
    void TearDown() override {
        LevelDb::deleteInstance();
        gametest::PackageFixture::TearDown();
    }
};

TEST_F(LevelDbTest, RowsAreFollowedByTheRowOfLevelZero) {
    package(
        "CREATE TABLE level(id INTEGER, level_type INTEGER, map_id INTEGER, title TEXT, star_condition1 "
        "INTEGER,"
        " param1 INTEGER, param2 INTEGER, star_condition3 INTEGER, param5 INTEGER, param6 INTEGER,"
        " level_star_condition TEXT);"
        "INSERT INTO level VALUES(101, 1, 1101, 'Mossy Path', 2, 0, 0, 17, 19001, NULL, '1#3'),"
        "(201, 2, 1201, NULL, 10, 10000, 3, 0, 0, 0, '7'),"
        "(101, 4, 9999, 'Second', 0, 0, 0, 0, 0, 0, '');");
    LevelDb* db = LevelDb::createInstance();
    // Three rows from the table, with the duplicate id kept, plus the added row for level zero.
    ASSERT_EQ(db->getDbInfos().size(), 4u);

    const LevelDbInfo* path = db->loadLevelDbInfo(101);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->levelType, 1);
    // Two rows carry id 101 and the earlier one is returned: map 1101, not 9999.
    EXPECT_EQ(path->mapId, 1101);
    EXPECT_STREQ(path->title, "Mossy Path");
    EXPECT_EQ(path->starConditions[0].type, LSCKillAllMonster);
    EXPECT_EQ(path->starConditions[2].type, LSCCollection);
    // The third condition takes param5 and param6, as the first takes param1 and param2.
    EXPECT_EQ(path->starConditions[2].param1, 19001u);
    EXPECT_EQ(path->starConditions[2].param2, 0u);     // NULL
    EXPECT_EQ(path->starConditions[1].type, LSCNone);  // no such columns
    EXPECT_EQ(path->levelStarCondition[0], 1u);
    EXPECT_EQ(path->levelStarCondition[1], 3u);

    const LevelDbInfo* trial = db->loadLevelDbInfo(201);
    ASSERT_NE(trial, nullptr);
    EXPECT_STREQ(trial->title, "");
    EXPECT_EQ(trial->levelStarCondition[0], 7u);  // without "#": the same number twice
    EXPECT_EQ(trial->levelStarCondition[1], 7u);

    const LevelDbInfo* none = db->loadLevelDbInfo(0);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->levelType, -1);
    for (const StarCondition& c : none->starConditions) {
        EXPECT_EQ(c.type, 0);
        EXPECT_EQ(c.param1, 0u);
        // The default row has 1 here, while a NULL cell in a real row gives 0.
        EXPECT_EQ(c.param2, 1u);
    }
    EXPECT_EQ(db->loadLevelDbInfo(555), nullptr);
    EXPECT_EQ(db->getMapIdByLevelId(201), 1201);

    std::vector<LevelDbInfo> story;
    EXPECT_TRUE(db->loadLevelDbInfos(LevelTypeCommonStory, story));
    // Both rows with id 101 are in the list, but their level types differ (1 and 4), so the filter
    // returns just one.
    ASSERT_EQ(story.size(), 1u);
    EXPECT_EQ(story[0].id, 101u);
}

TEST_F(LevelDbTest, FailedQueryLeavesTheDefaultRowOnly) {
    package("CREATE TABLE other(v TEXT);");
    LevelDb* db = LevelDb::createInstance();
    ASSERT_EQ(db->getDbInfos().size(), 1u);
    EXPECT_EQ(db->loadLevelDbInfo(0)->levelType, -1);
}

}  // namespace
