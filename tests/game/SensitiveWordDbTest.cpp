/*
 * Checks how a file of banned words is split into a list and how that list then rejects player
 * names. The tests write text/sensitive.txt into the fixture's package, create the singleton and
 * read the words through it, or ask Helper::isContainSensitiveWord, which works from the live
 * instance. createInstance returns an existing instance unchanged, so a new file needs the old
 * instance deleted first, as load() does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Helper.h"
#include "SensitiveWordDb.h"
#include "game/GameTestSupport.h"

namespace {

class SensitiveWordDbTest : public gametest::PackageFixture {
protected:
    void TearDown() override {
        SensitiveWordDb::deleteInstance();
        PackageFixture::TearDown();
    }

    void writeWords(const std::string& file) { gametest::writeText(packagePath("text/sensitive.txt"), file); }

    std::vector<std::string> load(const std::string& file) {
        writeWords(file);
        SensitiveWordDb::deleteInstance();
        // The old entry shows that getWords replaces the caller's list: the cases that expect no
        // words would fail if it only appended.
        std::vector<std::string> words{"stale"};
        SensitiveWordDb::createInstance()->getWords(words);
        return words;
    }
};

TEST_F(SensitiveWordDbTest, EveryNonEmptyLineIsAWord) {
    const std::string longWord(200, 'x');
    const std::string veryLong = std::string(1000, 'y') + "管理员";
    struct Case {
        std::string file;
        std::vector<std::string> words;
    };
    // A carriage return ends the word and the rest of its line is dropped, so "ad\rmin" gives
    // "ad". A leading byte order mark is not part of the first word, and a long line is neither
    // cut nor merged with the one after it.
    const Case cases[] = {
        {"admin\ngm\n", {"admin", "gm"}},
        {"admin\n\n\ngm", {"admin", "gm"}},
        {"admin\r\ngm\r\n", {"admin", "gm"}},
        {"ad\rmin\n", {"ad"}},
        {"\xEF\xBB\xBF管理员\n客服\n", {"管理员", "客服"}},
        {longWord + "\nafter\n" + veryLong + "\nlast", {longWord, "after", veryLong, "last"}},
        {"", {}},
        {"\n\r\n", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(load(c.file), c.words) << c.file.substr(0, 40);
}

TEST_F(SensitiveWordDbTest, NameCheckFindsWholeWordsAnywhere) {
    // The 127-character prefix of the long word is not itself a word.
    const std::string longWord = std::string(127, 'z') + "tail";
    load("管理员\nGM\n" + longWord + "\n");
    struct Case {
        std::string name;
        bool forbidden;
    };
    // The name must contain a whole listed word: "管理" is only the start of one. Case matters too,
    // so "gm" passes although "GM" is listed.
    const Case cases[] = {
        {"我是管理员", true},           {"管理", false},         {"小GM", true}, {"gm", false},
        {std::string(127, 'z'), false}, {"my" + longWord, true}, {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Helper::isContainSensitiveWord(c.name), c.forbidden) << c.name;
}

TEST_F(SensitiveWordDbTest, MissingFileLetsEveryNamePass) {
    // Capturing starts before the instance exists, so the one expected line covers both creation
    // and reading.
    gametest::LogCapture log;
    SensitiveWordDb* words = SensitiveWordDb::createInstance();
    std::vector<std::string> list{"stale"};
    words->getWords(list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_FALSE(Helper::isContainSensitiveWord("管理员"));
}

TEST_F(SensitiveWordDbTest, SingletonLifetime) {
    EXPECT_EQ(SensitiveWordDb::getInstance(), nullptr);
    writeWords("admin\n");
    SensitiveWordDb* first = SensitiveWordDb::createInstance();
    EXPECT_EQ(SensitiveWordDb::createInstance(), first);
    EXPECT_EQ(SensitiveWordDb::getInstance(), first);
    EXPECT_TRUE(Helper::isContainSensitiveWord("admin1"));
    SensitiveWordDb::deleteInstance();
    EXPECT_EQ(SensitiveWordDb::getInstance(), nullptr);
    // The file still lists "admin", but without an instance the check lets the name through
    // instead of creating one.
    EXPECT_FALSE(Helper::isContainSensitiveWord("admin1"));
}

}  // namespace
