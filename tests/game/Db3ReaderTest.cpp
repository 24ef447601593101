/*
 * Checks Db3Reader, which copies a packaged database to the writable folder before its first query
 * and then answers from that copy. Whether the copy has been made is state shared by the whole
 * process; resetCopiedFlag puts it back and so plays the start of a new run. Rows come back as
 * maps from column name to text, with getString, getInt, toInt and toFloat for reading them. The
 * remaining tests cover bound parameters, failing queries, save slot files, and cutting text to a
 * field's size.
 */
#include "Db3Reader.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "GameTestSupport.h"

namespace {

using gametest::makeDb;
using Rows = std::vector<Db3Reader::Row>;

class Db3ReaderTest : public gametest::PackageFixture {};

TEST_F(Db3ReaderTest, FirstQueryReplacesAnOlderCopyAndLaterQueriesDoNotCopyAgain) {
    // The older copy holds a different value from the package, so the value read tells which file
    // answered.
    makeDb(writablePath("data.db"),
           "CREATE TABLE t(v TEXT); INSERT INTO t VALUES('left by an older version');");
    package("CREATE TABLE t(v TEXT); INSERT INTO t VALUES('packaged');");

    Db3Reader::Row row;
    ASSERT_TRUE(Db3Reader::loadData("data.db", "select * from t", row));
    EXPECT_EQ(row["v"], "packaged");
    EXPECT_TRUE(Db3Reader::isDbCopied());

    // A new package while the process runs is not copied: the copy is made once per run.
    package("CREATE TABLE t(v TEXT); INSERT INTO t VALUES('newer package');");
    // Emptied so that the value of the earlier query cannot pass for a result of the next one.
    row.clear();
    ASSERT_TRUE(Db3Reader::loadData("data.db", "select * from t", row));
    EXPECT_EQ(row["v"], "packaged");

    // The next run copies again.
    Db3Reader::resetCopiedFlag();
    row.clear();
    ASSERT_TRUE(Db3Reader::loadData("data.db", "select * from t", row));
    EXPECT_EQ(row["v"], "newer package");
}

TEST_F(Db3ReaderTest, MissingPackageKeepsTheEarlierCopy) {
    // Nothing is packaged in this test, so the copy fails. That must leave the earlier file in
    // place and the query working, with a line in the log.
    makeDb(writablePath("data.db"), "CREATE TABLE t(v TEXT); INSERT INTO t VALUES('earlier');");
    gametest::LogCapture log;
    Db3Reader::Row row;
    ASSERT_TRUE(Db3Reader::loadData("data.db", "select * from t", row));
    EXPECT_EQ(row["v"], "earlier");
    EXPECT_FALSE(log.lines().empty());
}

TEST_F(Db3ReaderTest, TheReputationDatabaseIsCopiedBeforeItsFirstQueryOtherDatabasesAreNot) {
    package("CREATE TABLE t(v TEXT);");
    makeDb(packagePath("reputation.db"), "CREATE TABLE t(v TEXT); INSERT INTO t VALUES('packaged');");
    makeDb(writablePath("reputation.db"), "CREATE TABLE t(v TEXT); INSERT INTO t VALUES('older');");
    makeDb(packagePath("other.db"), "CREATE TABLE t(v TEXT); INSERT INTO t VALUES('packaged');");
    makeDb(writablePath("other.db"), "CREATE TABLE t(v TEXT); INSERT INTO t VALUES('kept');");
    auto value = [](const char* db) {
        Db3Reader::Row row;
        EXPECT_TRUE(Db3Reader::loadData(db, "select * from t", row)) << db;
        return row["v"];
    };
    // The raw bytes are kept, because reading the file through Db3Reader would itself set off the
    // copy that must not have happened yet.
    const std::vector<unsigned char> older =
        ox::FileUtils::getInstance()->getFileData(writablePath("reputation.db"));

    // A game that reads only "data.db" leaves it alone.
    Rows rows;
    ASSERT_TRUE(Db3Reader::loadDatas("data.db", "select * from t", rows));
    EXPECT_EQ(ox::FileUtils::getInstance()->getFileData(writablePath("reputation.db")), older);

    EXPECT_EQ(value("reputation.db"), "packaged");
    // The package holds an other.db with different content, yet the writable one answers: the
    // copying is tied to particular file names.
    EXPECT_EQ(value("other.db"), "kept");
    // Once a run, as "data.db".
    makeDb(packagePath("reputation.db"), "CREATE TABLE t(v TEXT); INSERT INTO t VALUES('newer package');");
    EXPECT_EQ(value("reputation.db"), "packaged");
    // One reset covers reputation.db as well as data.db.
    Db3Reader::resetCopiedFlag();
    EXPECT_EQ(value("reputation.db"), "newer package");
}

TEST_F(Db3ReaderTest, AMissingReputationDatabaseFailsItsQueriesWithOneLineEach) {
    package("CREATE TABLE t(v TEXT);");
    Rows rows;
    ASSERT_TRUE(Db3Reader::loadDatas("data.db", "select * from t", rows));
    for (int query = 0; query < 2; ++query) {
        // A capture for each round shows that the second failure is logged just like the first and
        // that neither writes more than one line.
        gametest::LogCapture log;
        EXPECT_FALSE(Db3Reader::loadDatas("reputation.db", "select * from reputation_item", rows));
        EXPECT_TRUE(rows.empty());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("reputation.db"), std::string::npos) << log.lines()[0];
    }
}

TEST_F(Db3ReaderTest, NullAndMissingColumnsReadAsEmptyAndTheFirstColumnOfANameWins) {
    package("CREATE TABLE t(a TEXT, b INTEGER); INSERT INTO t VALUES(NULL, 7);");
    Rows rows;
    // Two of the four result columns are named b: the first holds 7, the later one 'x', and the
    // row must keep the 7.
    ASSERT_TRUE(Db3Reader::loadDatas("data.db", "select a, b, b + 1 as a2, 'x' as b from t", rows));
    ASSERT_EQ(rows.size(), 1u);
    const Db3Reader::Row& row = rows[0];
    // A NULL column is present in the row with an empty text, while an absent one has no entry.
    // getString and getInt give the same answer for both, so telling them apart takes count().
    EXPECT_EQ(row.count("a"), 1u);
    EXPECT_EQ(Db3Reader::getString(row, "a"), "");
    EXPECT_EQ(Db3Reader::getString(row, "b"), "7");
    EXPECT_EQ(Db3Reader::getString(row, "absent"), "");
    EXPECT_EQ(Db3Reader::getInt(row, "absent"), 0);
    EXPECT_EQ(Db3Reader::getInt(row, "a"), 0);
}

TEST_F(Db3ReaderTest, LoadDataYieldsTheFirstRowAndLoadDatasAppends) {
    package("CREATE TABLE t(id INTEGER, v TEXT); INSERT INTO t VALUES(1,'one'),(2,'two'),(3,'three');");
    Db3Reader::Row row;
    ASSERT_TRUE(Db3Reader::loadData("data.db", "select * from t", row));
    EXPECT_EQ(row["id"], "1");
    EXPECT_EQ(row["v"], "one");

    // The list starts with one empty row. Three more are added behind it, which makes four and
    // puts the last one at index 3; a caller that reuses a list has to clear it.
    Rows rows(1);
    ASSERT_TRUE(Db3Reader::loadDatas("data.db", "select * from t", rows));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[3]["v"], "three");
}

TEST_F(Db3ReaderTest, FailuresGiveFalseAndNoRows) {
    package("CREATE TABLE t(v TEXT); INSERT INTO t VALUES('x');");
    struct Case {
        const char* db;
        const char* sql;
    } cases[] = {
        {"data.db", "select * from missing_table"},
        {"data.db", "select missing_column from t"},
        {"data.db", "select * from t; select * from missing_table"},
        {"absent.db", "select * from t"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        Rows rows;
        // In the third case the first statement succeeds and has a row to give before the second
        // one fails. The list must still come back empty, so a failure never leaves half a result.
        EXPECT_FALSE(Db3Reader::loadDatas(c.db, c.sql, rows));
        EXPECT_TRUE(rows.empty());
        Db3Reader::Row row;
        EXPECT_FALSE(Db3Reader::loadData(c.db, c.sql, row));
        EXPECT_TRUE(row.empty());
    }
    // A query that matches nothing is a success with no rows, which the return value keeps apart
    // from a failure.
    Rows none;
    EXPECT_TRUE(Db3Reader::loadDatas("data.db", "select * from t where v = 'nothing'", none));
    EXPECT_TRUE(none.empty());
}

TEST_F(Db3ReaderTest, BoundParametersMatchIntegersAndTextsOfAnyShape) {
    package(
        "CREATE TABLE t(id INTEGER, name TEXT); CREATE TABLE s(id TEXT, v TEXT);"
        "INSERT INTO t VALUES(4010101, 'O''Brien \"the\" bold'), (2, 'x');"
        "INSERT INTO s VALUES('4010101', 'text id');");
    Db3Reader::Row row;
    ASSERT_TRUE(Db3Reader::loadData("data.db", "select * from t where id=?", {4010101u}, row));
    EXPECT_EQ(row["name"], "O'Brien \"the\" bold");

    row.clear();
    // The name holds both kinds of quotes and needs no escaping, because it is bound and not
    // pasted into the statement.
    ASSERT_TRUE(
        Db3Reader::loadData("data.db", "select * from t where name=?", {"O'Brien \"the\" bold"}, row));
    EXPECT_EQ(row["id"], "4010101");

    // A text column compares the bound number as text.
    row.clear();
    ASSERT_TRUE(Db3Reader::loadData("data.db", "select * from s where id=?", {4010101u}, row));
    EXPECT_EQ(row["v"], "text id");

    // A text that looks like SQL stays a value.
    Rows rows;
    ASSERT_TRUE(Db3Reader::loadDatas("data.db", "select * from t where name=?", {"x' or '1'='1"}, rows));
    EXPECT_TRUE(rows.empty());
}

TEST_F(Db3ReaderTest, SaveSlotFileIsCreatedWithItsTable) {
    std::string path = writablePath("0.sav");
    Rows rows;
    // The slot file does not exist yet, and the query succeeds because opening it also creates the
    // table named data. This call takes a full path, where loadData takes a bare file name.
    ASSERT_TRUE(Db3Reader::loadSaveDbDatas(path.c_str(), "select * from data", rows));
    EXPECT_TRUE(rows.empty());
    // Statements that write go through the same call. An INSERT adds no rows to the list, so the
    // single row found below comes from the select after it.
    ASSERT_TRUE(Db3Reader::loadSaveDbDatas(path.c_str(), "INSERT INTO data VALUES('k', 'v')", rows));
    ASSERT_TRUE(Db3Reader::loadSaveDbDatas(path.c_str(), "select * from data", rows));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["key"], "k");
    EXPECT_EQ(rows[0]["value"], "v");
}

TEST(Db3ReaderParse, IntegersAreReadAsAtoiReadsThem) {
    // Leading blanks and one sign are accepted and reading stops at the first character that is
    // not a digit, so 0x10 gives 0. Numbers too large for an int stop at its limits, a case the C
    // standard leaves undefined for atoi.
    struct Case {
        const char* text;
        int value;
    } cases[] = {
        {"42", 42},
        {"  -7", -7},
        {"+5", 5},
        {"12abc", 12},
        {"3.9", 3},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"0x10", 0},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Db3Reader::toInt(c.text), c.value) << '"' << c.text << '"';
    }
    // Turning -1 into an unsigned wraps round to the largest 32-bit value.
    EXPECT_EQ(static_cast<unsigned>(Db3Reader::toInt("-1")), 4294967295u);
    EXPECT_FLOAT_EQ(Db3Reader::toFloat("1.5x"), 1.5f);
    EXPECT_FLOAT_EQ(Db3Reader::toFloat(""), 0.0f);
}

TEST(Db3ReaderText, LongTextsAreCutAtACharacterBoundary) {
    struct Case {
        const char* text;
        size_t size;
        const char* expected;
    } cases[] = {
        {"abc", 4, "abc"},
        {"abcd", 4, "abc"},
        {"h\xC3\xA9llo", 3, "h"},                         // é does not fit into the two bytes left
        {"h\xC3\xA9llo", 4, "h\xC3\xA9"},                 // it just fits
        {"\xE7\x8C\xAB\xE7\x8B\x97", 6, "\xE7\x8C\xAB"},  // 猫狗: the second character would need 3 more
        {"\xF0\x9F\x90\xBE!", 4, ""},                     // a 4-byte character in a 3-byte room
        {"", 8, ""},
        {"x", 1, ""},
    };
    for (const Case& c : cases) {
        char field[16];
        // The field is filled with z so that a missing end mark would show up in the comparison.
        std::memset(field, 'z', sizeof field);
        // The size includes the end mark. With size 3 two bytes are left: h takes one, é needs two
        // and is dropped whole, so no half character remains.
        Db3Reader::copyText(field, c.size, c.text);
        EXPECT_STREQ(field, c.expected) << "size " << c.size;
    }
}

}  // namespace
