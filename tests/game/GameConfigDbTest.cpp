/*
 * Checks reading of the game_config table as text, integer, unsigned and float values. The rows
 * are loaded on first use and kept, so later changes to the database stay unseen until purge().
 * Missing keys give an empty text or zero.
 */
#include "GameConfigDb.h"

#include <gtest/gtest.h>

#include "GameTestSupport.h"

namespace {

class GameConfigDbTest : public gametest::PackageFixture {};

TEST_F(GameConfigDbTest, FirstRowOfAKeyWinsAndAbsentKeysAreNeutral) {
    package(
        "CREATE TABLE game_config(key TEXT, value TEXT);"
        "INSERT INTO game_config VALUES('DefaultStoryId','4010101'),('DefaultStoryId','999'),"
        "('CoinExpRatio','1.5'),('defaultmapid','7'),('Broken', NULL);");
    EXPECT_EQ(GameConfigDb::getStringValue("DefaultStoryId"), "4010101");
    EXPECT_EQ(GameConfigDb::getUintValue("DefaultStoryId"), 4010101u);
    EXPECT_FLOAT_EQ(GameConfigDb::getFloatValue("CoinExpRatio"), 1.5f);
    // The text "1.5" read as an integer loses its fraction and gives 1.
    EXPECT_EQ(GameConfigDb::getIntValue("CoinExpRatio"), 1);
    // Keys match case-sensitively.
    EXPECT_EQ(GameConfigDb::getStringValue("DefaultMapId"), "");
    EXPECT_EQ(GameConfigDb::getUintValue("DefaultMapId"), 0u);
    // A NULL value reads the same as an absent key, and so does a null key pointer.
    EXPECT_EQ(GameConfigDb::getStringValue("Broken"), "");
    EXPECT_EQ(GameConfigDb::getStringValue(nullptr), "");
    EXPECT_FLOAT_EQ(GameConfigDb::getFloatValue("Absent"), 0.0f);
}

TEST_F(GameConfigDbTest, RowsAreReadOnceUntilPurged) {
    package("CREATE TABLE game_config(key TEXT, value TEXT); INSERT INTO game_config VALUES('A','1');");
    EXPECT_EQ(GameConfigDb::getIntValue("A"), 1);
    // The table now holds '2', but the rows already read still answer with 1.
    gametest::makeDb(
        writablePath("data.db"),
        "CREATE TABLE game_config(key TEXT, value TEXT); INSERT INTO game_config VALUES('A','2');");
    EXPECT_EQ(GameConfigDb::getIntValue("A"), 1);
    GameConfigDb::purge();
    EXPECT_EQ(GameConfigDb::getIntValue("A"), 2);
}

TEST_F(GameConfigDbTest, FailedReadIsNotRetried) {
    package("CREATE TABLE other(v TEXT);");
    EXPECT_EQ(GameConfigDb::getStringValue("A"), "");
    // The first read found no game_config table. That failure is remembered as an empty set of
    // rows, so a table that appears later goes unnoticed.
    gametest::makeDb(
        writablePath("data.db"),
        "CREATE TABLE game_config(key TEXT, value TEXT); INSERT INTO game_config VALUES('A','2');");
    EXPECT_EQ(GameConfigDb::getStringValue("A"), "");
    EXPECT_TRUE(GameConfigDb::getRows().empty());
}

}  // namespace
