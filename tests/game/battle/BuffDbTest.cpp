/*
 * Checks how a row of the buff table becomes a BuffDbInfo, how long rows are kept, and how effect
 * types are sorted into kinds. Loading goes through static calls that share the kept rows, so a
 * change of package shows only once the copied flag is reset.
 */
#include "battle/BuffDb.h"

#include <gtest/gtest.h>

#include "Db3Reader.h"
#include "game/GameTestSupport.h"

namespace {

class BuffDbTest : public gametest::PackageFixture {};

// The armature cell is split at its first dot only, so the movement keeps the later one:
// poison.loop. Colour parts are held within 0 to 255 and a missing part counts as 0, which turns
// 300.-5 into 255, 0, 0. An empty colour cell means white.
TEST_F(BuffDbTest, RowsSplitTheirArmatureAndColourCells) {
    package(
        "CREATE TABLE buff(id INTEGER, effect_type INTEGER, icon TEXT, armature TEXT, color TEXT);"
        "INSERT INTO buff VALUES(1, 1, 'buff_poison.png', 'buff_fx.poison.loop', '120.255.40'),"
        "(2, 3, 'buff_up.png', '', ''), (3, 10, 'shield.png', 'shield', '300.-5');");
    struct Case {
        unsigned id;
        int effect;
        const char* file;
        const char* movement;
        ox::Color3B color;
    } cases[] = {
        {1, 1, "buff_fx", "poison.loop", {120, 255, 40}},
        {2, 3, "", "", ox::Color3B::white()},
        {3, 10, "shield", "", {255, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        BuffDbInfo row;
        ASSERT_TRUE(BuffDb::loadDbInfo(c.id, row));
        EXPECT_EQ(row.effectType, c.effect);
        EXPECT_EQ(row.armatureFile, c.file);
        EXPECT_EQ(row.movement, c.movement);
        EXPECT_EQ(row.color, c.color);
    }
    BuffDbInfo row;
    // Stale values on purpose: a miss must reset the fields and keep nothing but the id asked for.
    row.effectType = 5;
    row.icon = "old";
    EXPECT_FALSE(BuffDb::loadDbInfo(99, row));
    EXPECT_EQ(row.id, 99u);
    EXPECT_EQ(row.effectType, 0);
    EXPECT_EQ(row.icon, "");
    EXPECT_EQ(row.color, ox::Color3B::white());
}

// Rows are kept for one copy of the packaged tables: a new package is read anew, a miss is never kept.
TEST_F(BuffDbTest, RowsAreKeptUntilThePackageIsCopiedAgain) {
    package("CREATE TABLE buff(id INTEGER, effect_type INTEGER, icon TEXT, armature TEXT, color TEXT);"
            "INSERT INTO buff VALUES(1, 1, 'a.png', '', '');");
    BuffDbInfo row;
    ASSERT_TRUE(BuffDb::loadDbInfo(1, row));
    // This miss comes before the row exists; the same id must be found after the new package.
    EXPECT_FALSE(BuffDb::loadDbInfo(2, row));

    package("CREATE TABLE buff(id INTEGER, effect_type INTEGER, icon TEXT, armature TEXT, color TEXT);"
            "INSERT INTO buff VALUES(1, 4, 'b.png', '', ''), (2, 6, 'c.png', '', '');");
    // Without the reset, row 1 would still come from the first package with effect 1.
    Db3Reader::resetCopiedFlag();
    ASSERT_TRUE(BuffDb::loadDbInfo(1, row));
    EXPECT_EQ(row.effectType, 4);
    EXPECT_EQ(row.icon, "b.png");
    ASSERT_TRUE(BuffDb::loadDbInfo(2, row));
    EXPECT_EQ(row.effectType, 6);
}

// The kinds are nested: each frozen type is a state debuff, and each state debuff is a debuff.
// Poison (1) is a state debuff that does not freeze, and 5 and 6 are plain debuffs. Types 0 and 11
// belong to none.
TEST_F(BuffDbTest, KindsOfEffects) {
    for (int type = 0; type <= 11; ++type) {
        SCOPED_TRACE(type);
        const bool debuff = type == 1 || type == 2 || type == 5 || type == 6 || type == 7 || type == 8;
        const bool state = type == 1 || type == 2 || type == 7 || type == 8;
        const bool frozen = type == 2 || type == 7 || type == 8;
        EXPECT_EQ(BuffDbInfo::isDebuffType(type), debuff);
        EXPECT_EQ(BuffDbInfo::isStateDebuffType(type), state);
        EXPECT_EQ(BuffDbInfo::isFrozenType(type), frozen);
    }
}

}  // namespace
