/*
 * Checks the two lookups of the diamond pack table: one fills a caller's row for a single product
 * id, the other lists all packs in shop order.
 */
#include "shop/IapDb.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

TEST(IapDbTest, FindsAPackByProductIdAndLeavesTheIconAlone) {
    IapDbInfo row;
    std::snprintf(row.icon, sizeof(row.icon), "%s", "kept.png");
    ASSERT_TRUE(IapDb::loadIapDbInfo("com.vostrelgame.kemtr.yb4", row));
    EXPECT_STREQ(row.productId, "com.vostrelgame.kemtr.yb4");
    EXPECT_EQ(row.diamonds, 300);
    EXPECT_EQ(row.bonus, 80);
    EXPECT_EQ(row.price, 30);
    EXPECT_STREQ(row.icon, "kept.png");

    // A failed lookup must return false and write nothing, so the 7 has to survive the unknown
    // ids, the empty one and null.
    IapDbInfo untouched;
    untouched.price = 7;
    for (const char* id : {"com.vostrelgame.kemtr.yb7", "package_activity", ""})
        EXPECT_FALSE(IapDb::loadIapDbInfo(id, untouched)) << id;
    EXPECT_FALSE(IapDb::loadIapDbInfo(nullptr, untouched));
    EXPECT_EQ(untouched.price, 7);
}

TEST(IapDbTest, ListsTheSixPacksInShopOrderWithPricesOfATenthOfTheDiamonds) {
    std::vector<IapDbInfo> rows;
    ASSERT_TRUE(IapDb::loadIapDbInfos(rows));
    ASSERT_EQ(rows.size(), 6u);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(std::string(rows[i].productId), "com.vostrelgame.kemtr.yb" + std::to_string(i + 1));
        // The price follows the base diamonds only, never the bonus: yb4 above costs 30 for 300
        // diamonds and adds 80.
        EXPECT_EQ(rows[i].price, rows[i].diamonds / 10);
    }
    EXPECT_STREQ(rows[0].icon, "icon/icon_yb60.png");
    EXPECT_EQ(rows[5].diamonds + rows[5].bonus, 1100);
}

}  // namespace
