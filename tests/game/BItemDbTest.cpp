/*
 * Checks how an item row becomes a record: found by id, copied column by column with text cut to
 * its field, and the two characters backslash and n in descriptions turned into a line break.
 * Small tables made by the tests cover the edge cases, and the last test reads the demo game's
 * tables instead.
 */
#include "BItemDb.h"

#include <gtest/gtest.h>

#include <cstring>

#include "GameTestSupport.h"

namespace {

using BItemDbTest = gametest::PackageFixture;

// can_use and can_read are text columns, which lets the tests store values such as 'x' and '01'.
const char* kItemTable =
    "CREATE TABLE item(id INTEGER, type INTEGER, purchase_price INTEGER, selling_price INTEGER,"
    " diamond_price INTEGER, name TEXT, icon TEXT, desc TEXT, rarity INTEGER, can_use TEXT, can_read TEXT,"
    " play_guideid INTEGER, desc2 TEXT, mailId INTEGER, param INTEGER);";

TEST_F(BItemDbTest, ReadsEveryColumnAndBreaksDescriptionLines) {
    package(std::string(kItemTable) +
            "INSERT INTO item VALUES(30001, 3, 120, 60, 8, 'Old key', 'icon/key.png',"
            " 'Opens a chest.\\nRusty.', 2, '1', '1', 4, 'Second\\nline', 7, 12);");
    BItemDbInfo row;
    row.id = 30001;
    // The numeric columns hold different numbers, so two columns mixed up in the reading would
    // show.
    ASSERT_EQ(BItemDb::loadItemDbInfo(row), 1);
    EXPECT_EQ(row.id, 30001u);
    EXPECT_EQ(row.type, 3);
    EXPECT_EQ(row.purchasePrice, 120);
    EXPECT_EQ(row.sellingPrice, 60);
    EXPECT_EQ(row.diamondPrice, 8);
    EXPECT_STREQ(row.name, "Old key");
    EXPECT_STREQ(row.icon, "icon/key.png");
    EXPECT_STREQ(row.desc, "Opens a chest.\nRusty.");
    EXPECT_EQ(row.rarity, 2);
    EXPECT_TRUE(row.canUse);
    EXPECT_TRUE(row.canRead);
    EXPECT_EQ(row.playGuideId, 4);
    EXPECT_STREQ(row.desc2, "Second\nline");
    EXPECT_EQ(row.mailId, 7);
    EXPECT_EQ(row.param, 12);
}

TEST_F(BItemDbTest, FlagsAreTrueOnlyForOne) {
    package(std::string(kItemTable) +
            "INSERT INTO item (id, can_use, can_read) VALUES(1, '2', 'x'), (2, NULL, '01');");
    BItemDbInfo row;
    row.id = 1;
    ASSERT_EQ(BItemDb::loadItemDbInfo(row), 1);
    EXPECT_FALSE(row.canUse);
    EXPECT_FALSE(row.canRead);
    row = BItemDbInfo();
    row.id = 2;
    ASSERT_EQ(BItemDb::loadItemDbInfo(row), 1);
    EXPECT_FALSE(row.canUse);
    EXPECT_TRUE(row.canRead);  // integer parsing reads "01" as 1
}

TEST_F(BItemDbTest, MissingRowOrTableLeavesTheRecordAsPrepared) {
    struct Case {
        const char* what;
        std::string sql;
    } cases[] = {
        {"no such id", std::string(kItemTable) + "INSERT INTO item (id, name) VALUES(1, 'x');"},
        {"no item table", "CREATE TABLE other(v TEXT);"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        package(c.sql);
        // The second pass replaces the package, so the reader must drop what it copied in the
        // first.
        Db3Reader::resetCopiedFlag();
        BItemDbInfo row;
        row.id = 55;
        gametest::LogCapture log;
        EXPECT_EQ(BItemDb::loadItemDbInfo(row), 0);
        // A failed load leaves the id the caller set, and both causes, a missing row and a missing
        // table, write to the log.
        EXPECT_EQ(row.id, 55u);
        EXPECT_STREQ(row.name, "");
        EXPECT_EQ(row.type, 0);
        EXPECT_FALSE(log.lines().empty());
    }
}

TEST(BItemDbStringReplaceTest, ReplacesEveryOccurrenceWithoutRescanningTheReplacement) {
    struct Case {
        std::string text, from, to, expected;
    } cases[] = {
        {"a\\nb\\nc", "\\n", "\n", "a\nb\nc"},
        {"aaa", "a", "aa", "aaaaaa"},
        {"abc", "", "x", "abc"},
        {"", "a", "b", ""},
        {"xyxy", "xy", "", ""},
    };
    // Taken by copy because StringReplace changes its first argument in place. An empty search
    // text changes nothing, and "aaa" becomes six letters, not an endless run, since the search
    // goes on behind each inserted text.
    for (auto c : cases) {
        BItemDb::StringReplace(c.text, c.from, c.to);
        EXPECT_EQ(c.text, c.expected) << c.from << " -> " << c.to;
    }
}

TEST_F(BItemDbTest, LongDescriptionIsCutToItsField) {
    std::string desc(300, 'd');
    package(std::string(kItemTable) + "INSERT INTO item (id, desc) VALUES(9, '" + desc + "');");
    BItemDbInfo row;
    row.id = 9;
    ASSERT_EQ(BItemDb::loadItemDbInfo(row), 1);
    // One byte of the field is kept for the terminating zero, so 300 letters end as a full but
    // still terminated string.
    EXPECT_EQ(std::strlen(row.desc), sizeof row.desc - 1);
}

}  // namespace

namespace {

// The demo game's own item tables: every row reads, and its type is the kind its id says.
TEST_F(BItemDbTest, PackagedItemTablesAreConsistent) {
    ox::FileUtils::getInstance()->setResourceRoot(ORVIX_PACKAGED_DIR);
    std::vector<Db3Reader::Row> rows;
    for (const char* table : {"item", "equip", "bfood", "jewel", "package"}) {
        // Emptied for each table, so that a table without rows cannot pass on the rows of the one
        // before.
        rows.clear();
        ASSERT_TRUE(Db3Reader::loadDatas("data.db", (std::string("select * from ") + table).c_str(), rows))
            << table;
        EXPECT_FALSE(rows.empty()) << table;
        for (const auto& cells : rows) {
            BItemDbInfo row;
            BItemDb::fillItemDbInfo(cells, row);
            // The type must equal the id without its last four digits: 110001 gives 11.
            EXPECT_EQ(static_cast<unsigned>(row.type), row.id / 10000) << table << " " << row.id;
            EXPECT_STRNE(row.name, "") << table << " " << row.id;
        }
    }
    BItemDbInfo feather;
    feather.id = 10001;
    ASSERT_EQ(BItemDb::loadItemDbInfo(feather), 1);
    EXPECT_NE(std::string(feather.desc).find('\n'), std::string::npos);
}

}  // namespace
