/*
 * Checks the parser for a package's content cells and the two ways to look a package up, by id and
 * by product id. Both lookups fill a row that the caller owns and return whether a package was
 * found. Expected values come from the built-in package data, so changing that data means changing
 * these numbers.
 */
#include "shop/GiftPackageDb.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(GiftPackageDbTest, ParsesAContentCellLikeAtoi) {
    struct Case {
        const char* cell;
        int kind, id, count;
    } cases[] = {
        {"3#100005#2", 3, 100005, 2},
        {"1#0#799", 1, 0, 799},
        {"", 0, 0, 0},
        {"4#46006", 4, 46006, 0},
        {"2", 2, 0, 0},
        {"x#12y#3z", 0, 12, 3},
        {"#5#6", 0, 5, 6},
        {"1##9", 1, 0, 9},
    };
    for (const Case& c : cases) {
        GiftCardItemInfo item;
        // The 99s show that a missing or unreadable field is really written as 0.
        item.kind = item.id = item.count = 99;
        // Fields are split at '#' and read up to the first non-digit, so "x#12y#3z" gives 0, 12,
        // 3. An empty field keeps its place: "1##9" gives 1, 0, 9.
        GiftPackageDb::parseItemInfo(c.cell, item);
        EXPECT_EQ(item.kind, c.kind) << c.cell;
        EXPECT_EQ(item.id, c.id) << c.cell;
        EXPECT_EQ(item.count, c.count) << c.cell;
    }
}

TEST(GiftPackageDbTest, ReadsAPackageByIdWithItsContentsInCellOrder) {
    GiftPackageDbInfo row;
    // The id is the search key and has to be set before the call.
    row.id = 1;
    ASSERT_TRUE(GiftPackageDb::loadDbInfo(row));
    EXPECT_STREQ(row.productId, "package_activity");
    EXPECT_EQ(row.price, 68);
    EXPECT_EQ(row.type, 1u);
    EXPECT_STREQ(row.title, "");
    EXPECT_EQ(row.items[0].kind, 1);
    EXPECT_EQ(row.items[0].count, 799);
    EXPECT_EQ(row.items[1].kind, 2);
    EXPECT_EQ(row.items[1].count, 790000);
    EXPECT_EQ(row.items[8].kind, 4);
    EXPECT_EQ(row.items[8].id, 46006);
    EXPECT_EQ(row.items[8].count, 1);
    EXPECT_EQ(row.items[10].id, 19001);
    EXPECT_EQ(row.items[10].count, 500);
    EXPECT_EQ(row.items[11].kind, 0);  // empty slots
    EXPECT_EQ(row.items[12].kind, 0);

    row.id = 3;  // the one package that fills all thirteen slots
    ASSERT_TRUE(GiftPackageDb::loadDbInfo(row));
    EXPECT_EQ(row.items[12].id, 19001);
    EXPECT_EQ(row.items[12].count, 899);

    // Ids with no package make the lookup fail, and the row must keep what the caller had put in
    // it.
    for (unsigned bad : {0u, 15u, 100u}) {
        GiftPackageDbInfo untouched;
        untouched.id = bad;
        untouched.price = 5;
        EXPECT_FALSE(GiftPackageDb::loadDbInfo(untouched)) << bad;
        EXPECT_EQ(untouched.price, 5);
    }
}

TEST(GiftPackageDbTest, FindsAPackageByProductIdAndTheTwinsMatchTheirOriginals) {
    GiftPackageDbInfo row;
    ASSERT_TRUE(GiftPackageDb::loadDbInfo("com.vostrelgame.kemtr.xsxuanwu", row));
    EXPECT_EQ(row.id, 13u);
    EXPECT_EQ(row.type, 3u);
    EXPECT_EQ(row.price, 30);
    EXPECT_STREQ(row.title, "GiftTitleSpirit");
    EXPECT_STREQ(row.icon, "icon/icon_sdlb_07.png");
    EXPECT_FALSE(GiftPackageDb::loadDbInfo("com.vostrelgame.kemtr.yb1", row));
    EXPECT_FALSE(GiftPackageDb::loadDbInfo(nullptr, row));
    // Neither failed lookup, the unknown product nor the null id, may disturb the row found
    // earlier.
    EXPECT_EQ(row.id, 13u);

    // Packages 5 to 9 pair with 10 to 14 by adding 5. A twin costs less and has another type but
    // shares the title.
    for (unsigned id = 5; id <= 9; ++id) {
        GiftPackageDbInfo original, twin;
        original.id = id;
        twin.id = id + 5;
        ASSERT_TRUE(GiftPackageDb::loadDbInfo(original));
        ASSERT_TRUE(GiftPackageDb::loadDbInfo(twin));
        EXPECT_EQ(original.type, 2u) << id;
        EXPECT_EQ(twin.type, 3u) << id;
        EXPECT_STREQ(original.title, twin.title) << id;
        EXPECT_LT(twin.price, original.price) << id;
        if (id != 5) {  // the diamond package's twin gives fewer diamonds
            for (int i = 0; i < GiftPackageDbInfo::kItemCount; ++i) {
                EXPECT_EQ(original.items[i].kind, twin.items[i].kind) << id;
                EXPECT_EQ(original.items[i].id, twin.items[i].id) << id;
                EXPECT_EQ(original.items[i].count, twin.items[i].count) << id;
            }
        }
    }
}

}  // namespace
