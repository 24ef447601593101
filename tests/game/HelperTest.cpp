/*
 * Runs the Helper functions and the free text formatters against small tables of inputs with
 * worked results. In most tests a local array of cases is walked by one loop, which streams the
 * failing input into the message. Tests that touch shared state bring it under control first: the
 * random tests seed the generator, the text tests load a generated table into TextDb, the file
 * tests stay below the fixture's writable path, and the node tests purge the Director afterwards.
 * Where logging is part of the behaviour, a LogCapture is held so that the number of lines can be
 * checked as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Helper.h"
#include "TextDb.h"
#include "base/Clock.h"
#include "base/Director.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "game/GameTestSupport.h"
#include "game/RandomTestSupport.h"

namespace {

// --- formatText

struct Arg {
    // None is the default, so an empty pair of braces in a case table marks an argument that the
    // case leaves out.
    enum Kind { None, Int, Uint, Str } kind = None;
    // Wide enough for every int and every unsigned, so one field can carry both INT_MIN and
    // 4294967295 until formatCase casts it back.
    long long number = 0;
    const char* text = nullptr;
};
Arg I(int v) {
    return {Arg::Int, v, nullptr};
}
Arg U(unsigned v) {
    return {Arg::Uint, v, nullptr};
}
// A null pointer is a legal value here: one case passes it to %s and expects the text (null).
Arg S(const char* s) {
    return {Arg::Str, 0, s};
}

struct FormatCase {
    const char* format;
    Arg first;
    Arg second;
    const char* expected;
};

// The format goes through a variable, as text-table formats do; a trailing 0 stands in for a missing
// argument.
int formatCase(char* out, size_t size, const FormatCase& c) {
    // The argument kinds are known only at run time, while a call needs static types. The outer
    // switch fixes the first type, and this generic lambda, instantiated once for each of int,
    // unsigned and const char*, then picks the second. That gives twelve distinct calls without
    // writing them out.
    auto withSecond = [&](auto first) {
        switch (c.second.kind) {
            case Arg::Int:
                return formatText(out, size, c.format, first, static_cast<int>(c.second.number));
            case Arg::Uint:
                return formatText(out, size, c.format, first, static_cast<unsigned>(c.second.number));
            case Arg::Str:
                return formatText(out, size, c.format, first, c.second.text);
            case Arg::None:
                // Falls out to the call below, which passes the first argument alone.
                break;
        }
        return formatText(out, size, c.format, first);
    };
    switch (c.first.kind) {
        case Arg::Int:
            return withSecond(static_cast<int>(c.first.number));
        case Arg::Uint:
            return withSecond(static_cast<unsigned>(c.first.number));
        case Arg::Str:
            return withSecond(c.first.text);
        case Arg::None:
            break;
    }
    return withSecond(0);
}

// The table fixes the formatter's own rules, which go beyond printf in places: the zero flag still
// pads when the text is left-aligned, so -42 in %-05d gives -4200, and %03s pads a string with
// zeros. A conversion cut off by the end of the format, as in ab%5, vanishes while the text before
// it stays.
TEST(HelperFormatTextTest, ConversionsWidthsAndFlags) {
    const FormatCase cases[] = {
        {"%%", {}, {}, "%"},
        {"100%", {}, {}, "100"},
        {"ab%5", {}, {}, "ab"},
        {"%d", I(0), {}, "0"},
        {"%d", I(-7), {}, "-7"},
        {"%d", I(INT_MIN), {}, "-2147483648"},
        {"%u", U(4294967295u), {}, "4294967295"},
        {"%x", U(255), {}, "ff"},
        {"%X", U(255), {}, "FF"},
        {"%x", I(-1), {}, "ffffffff"},
        {"%s", S(nullptr), {}, "(null)"},
        {"%s", S("宠物"), {}, "宠物"},
        {"%c%c", I('o'), I('k'), "ok"},
        {"[%3c]", I('x'), {}, "[  x]"},
        {"[%-4d]", I(7), {}, "[7   ]"},
        {"[%04u]", U(42), {}, "[0042]"},
        {"[%5d]", I(-42), {}, "[  -42]"},
        {"[%05d]", I(-42), {}, "[-0042]"},
        {"[%-05d]", I(-42), {}, "[-4200]"},
        {"[%-5s]", S("ab"), {}, "[ab   ]"},
        {"[%03s]", S("a"), {}, "[00a]"},
        {"[%2d]", I(123), {}, "[123]"},
        {"[%08X]", U(0xBEEF), {}, "[0000BEEF]"},
        {"%s has %d coins", S("Kai"), I(30), "Kai has 30 coins"},
        // Unknown conversions and length modifiers are dropped and take no argument.
        {"%ld", I(5), {}, "d"},
        {"%ld=%d", I(5), {}, "d=5"},
        {"%.1f", {}, {}, "1f"},
        {"%q%d", I(3), {}, "3"},
    };
    for (const FormatCase& c : cases) {
        // Longer than every expected text, so no cut can be mistaken for a formatting error;
        // cutting has its own test below.
        char out[64];
        const int written = formatCase(out, sizeof(out), c);
        EXPECT_STREQ(out, c.expected) << "format \"" << c.format << '"';
        // The result counts bytes, not characters, and leaves out the terminator: the two Chinese
        // characters count as six.
        EXPECT_EQ(written, static_cast<int>(std::strlen(c.expected))) << "format \"" << c.format << '"';
    }
}

// Alternates integers and pointers in one call, so that an argument taken with the wrong type or
// out of order spoils the text that follows it.
TEST(HelperFormatTextTest, ReadsPointersAndIntsInTurn) {
    char out[64];
    formatText(out, sizeof(out), "%d %s %u %s %d", 1, "pet", 2u, "egg", -3);
    EXPECT_STREQ(out, "1 pet 2 egg -3");
}

TEST(HelperFormatTextTest, NeverWritesPastTheBuffer) {
    struct BufferCase {
        const char* format;
        const char* text;
        // Counts the terminator: eight bytes hold seven characters, and a size of 1 leaves room
        // for the terminator alone. With size 6 five bytes are usable, so the first three-byte
        // character fits and the second, which would end at six, is dropped whole.
        size_t size;
        const char* expected;
    };
    const BufferCase cases[] = {
        {"%s", "abcdefghij", 8, "abcdefg"},
        {"%s!", "abcdefg", 8, "abcdefg"},
        {"%20s", "x", 6, "     "},
        // Cut before a character that does not fit whole ("宠" and "物" are three bytes each).
        {"%s", "宠物", 6, "宠"},
        {"%s", "宠物", 7, "宠物"},
        {"a%s", "宠", 3, "a"},
        {"%s", "abc", 1, ""},
    };
    for (const BufferCase& c : cases) {
        // Filled with a marker and larger than every size tested, so that a byte changed at index
        // c.size or beyond is caught by the loop below.
        char guarded[32];
        std::memset(guarded, '#', sizeof(guarded));
        const int written = formatText(guarded, c.size, c.format, c.text);
        EXPECT_STREQ(guarded, c.expected) << c.format << " into " << c.size;
        EXPECT_EQ(written, static_cast<int>(std::strlen(c.expected)));
        for (size_t i = c.size; i < sizeof(guarded); ++i)
            ASSERT_EQ(guarded[i], '#') << "byte " << i;
    }

    // A size of 0 has no room even for the terminator, so the single byte must stay as it is and
    // the result must be 0.
    char untouched = '#';
    EXPECT_EQ(formatText(&untouched, 0, "%s", "abc"), 0);
    EXPECT_EQ(untouched, '#');
}

TEST(HelperFormatTextTest, StringFormHasNoLimit) {
    // A width of 300 is far beyond the fixed buffers used above; all 299 spaces and the digit have
    // to arrive.
    EXPECT_EQ(formatTextString("%300d", 5), std::string(299, ' ') + "5");
    EXPECT_EQ(formatTextString("%s=%04d", "level", 7), "level=0007");
}

// --- base64 and the save-value codec

TEST(HelperBase64Test, PassesTheRfc4648Examples) {
    struct Case {
        const char* bytes;
        const char* encoded;
    };
    // Lengths zero to six pass through each remainder of a division by three, and so through
    // results with two, one and no padding signs.
    const Case cases[] = {{"", ""},
                          {"f", "Zg=="},
                          {"fo", "Zm8="},
                          {"foo", "Zm9v"},
                          {"foob", "Zm9vYg=="},
                          {"fooba", "Zm9vYmE="},
                          {"foobar", "Zm9vYmFy"}};
    for (const Case& c : cases) {
        EXPECT_EQ(base64EncodeString(c.bytes), c.encoded) << '"' << c.bytes << '"';
        EXPECT_EQ(base64EecodeString(c.encoded), c.bytes) << '"' << c.encoded << '"';
    }
}

TEST(HelperBase64Test, EveryByteValueComesBack) {
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    // 256, 255 and 254 leave remainders of 1, 0 and 2 when divided by three, so each padding form
    // is tried with binary data that starts with a zero byte.
    for (size_t length : {bytes.size(), bytes.size() - 1, bytes.size() - 2}) {
        const std::string part = bytes.substr(0, length);
        const std::string encoded = base64EncodeString(part);
        EXPECT_EQ(encoded.size() % 4, 0u);
        // Finding no character outside the alphabet also rules out line breaks, which some
        // encoders insert into long output.
        EXPECT_EQ(
            encoded.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
            std::string::npos);
        EXPECT_EQ(base64EecodeString(encoded), part);
    }
}

// The inputs have a length that is not a multiple of four, a character outside the alphabet, or
// padding where it cannot stand. Zm9vY begins with a complete group for foo, yet not even that
// part is returned: the result is all or nothing.
TEST(HelperBase64Test, MalformedTextDecodesToNothing) {
    gametest::LogCapture log;
    EXPECT_EQ(base64EecodeString("Zm9"), "");
    EXPECT_EQ(base64EecodeString("Zm9vY"), "");
    EXPECT_EQ(base64EecodeString("Zm*v"), "");
    EXPECT_EQ(base64EecodeString("Zm=v"), "");
    EXPECT_EQ(base64EecodeString("Z==="), "");
    // Five decodes but three lines: some malformed inputs are turned down without a message. The
    // test fixes the total, not which ones speak.
    EXPECT_EQ(log.lines().size(), 3u);
}

TEST(HelperSaveValueTest, UnsignedValuesAreFourLittleEndianBytes) {
    for (unsigned value : {0u, 1u, 255u, 0x12345678u, 4294967295u}) {
        // Built by shifting, lowest byte first, so the expected form does not depend on the byte
        // order of the machine: 0x12345678 becomes 78 56 34 12.
        const std::string bytes{static_cast<char>(value), static_cast<char>(value >> 8),
                                static_cast<char>(value >> 16), static_cast<char>(value >> 24)};
        const std::string stored = base64EncodeString(bytes);
        // Four bytes make eight characters: three fill the first group, and the last one needs two
        // characters and two padding signs.
        EXPECT_EQ(stored.size(), 8u);
        EXPECT_EQ(stored.substr(6), "==");
        EXPECT_EQ(Helper::getUintItem(stored.c_str()), value);
    }
    // A literal that does not pass through the encoder, so a mistake shared by both directions
    // would still show.
    EXPECT_EQ(Helper::getUintItem("eFY0Eg=="), 0x12345678u);
}

TEST(HelperSaveValueTest, MissingOrShortValuesReadAsNeutral) {
    gametest::LogCapture log;
    // Null counts as an ordinary absence and logs nothing. The two bytes decoded from Zm8= are
    // fewer than the four an unsigned needs, so that value reads as 0 too but leaves one line in
    // the log.
    EXPECT_EQ(Helper::getUintItem(nullptr), 0u);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(Helper::getUintItem("Zm8="), 0u);
    EXPECT_EQ(log.lines().size(), 1u);

    EXPECT_EQ(Helper::getStringItem(nullptr), "");
    EXPECT_EQ(Helper::getStringItem(""), "");
    EXPECT_EQ(Helper::getStringItem("Zm9vYmFy"), "foobar");
    // The separators come back untouched, so a list can be stored as one text and split after
    // reading.
    EXPECT_EQ(Helper::getStringItem(base64EncodeString("1#2#宠物").c_str()), "1#2#宠物");
}

// The digest serves as the key of a save row, so a change in it, even of letter case, would leave
// existing rows unfindable.
TEST(HelperSaveValueTest, KeysAreLowercaseMd5OfTheName) {
    EXPECT_EQ(Helper::keyChangeMd5("StoryId"), "b8f136ab77bfe61fb06eb315226c0174");
    EXPECT_EQ(Helper::keyChangeMd5(""), "d41d8cd98f00b204e9800998ecf8427e");
}

class HelperCopySaveFileTest : public gametest::PackageFixture {
protected:
    // Binary mode keeps zero bytes and line endings as they are. A file that cannot be opened also
    // yields an empty string, so an empty result alone does not tell it from an empty file.
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void write(const std::string& name, const std::string& bytes) {
        gametest::writeText(writablePath(name), bytes);
    }
};

TEST_F(HelperCopySaveFileTest, CopiesEveryByte) {
    // The explicit length carries the text past its embedded zero: fifteen visible characters, the
    // zero, two more bytes, CR and LF make twenty, and the literal's own terminator is the
    // twenty-first.
    const std::string bytes("SQLite format 3\0\x01\xff\r\n", 21);
    write("0.sav", bytes);
    // The old copy is longer on purpose: overwriting without truncating would leave its tail
    // behind the new bytes.
    write("back0.sav", "an older copy that is longer than the new one");
    ASSERT_TRUE(Helper::copySaveFile(writablePath("0.sav"), writablePath("back0.sav")));
    EXPECT_EQ(read(writablePath("back0.sav")), bytes);

    // An empty source still counts as a successful copy and must empty the destination.
    write("empty.sav", "");
    ASSERT_TRUE(Helper::copySaveFile(writablePath("empty.sav"), writablePath("back0.sav")));
    EXPECT_EQ(read(writablePath("back0.sav")), "");
}

TEST_F(HelperCopySaveFileTest, RelativeDestinationGoesToTheWritablePath) {
    write("1.sav", "slot one");
    // Only the destination is a bare name; the copy is then looked for below the writable path,
    // not in the working directory.
    ASSERT_TRUE(Helper::copySaveFile(writablePath("1.sav"), "back1.sav"));
    EXPECT_EQ(read(writablePath("back1.sav")), "slot one");
}

TEST_F(HelperCopySaveFileTest, FailureLeavesTheDestinationAsItWas) {
    write("back2.sav", "the back-up");
    gametest::LogCapture log;
    // The source 2.sav was never written. The old back-up has to survive this, so the destination
    // must not be emptied before the source is known to be readable.
    EXPECT_FALSE(Helper::copySaveFile(writablePath("2.sav"), writablePath("back2.sav")));
    EXPECT_EQ(read(writablePath("back2.sav")), "the back-up");
    EXPECT_EQ(log.lines().size(), 1u);

    write("3.sav", "slot three");
    // Now the source exists and the destination's folders do not. The copy fails with a second log
    // line and must not create the folders on the way.
    EXPECT_FALSE(Helper::copySaveFile(writablePath("3.sav"), writablePath("no/such/folder/back3.sav")));
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(writablePath("no")));
}

// --- time

time_t localTime(int year, int month, int day, int hour, int minute, int second) {
    // Takes dates as people write them. The tm structure counts years from 1900 and months from
    // zero, so 2024 and 3 become 124 and 2.
    tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // A negative value lets mktime work out whether daylight saving time applies on that date. The
    // zero left by the initialiser would claim that it does not and could move the result by an
    // hour.
    t.tm_isdst = -1;
    return mktime(&t);
}

TEST(HelperTimeTest, SameDayFollowsTheLocalCalendarDate) {
    struct Case {
        time_t a;
        time_t b;
        bool same;
    };
    // Calendar dates count, not elapsed time: one second across midnight is another day, and so is
    // noon to eleven the next morning, though only 23 hours pass. The last cases share the day of
    // the month, or month and day, and differ in the rest.
    const Case cases[] = {
        {localTime(2024, 3, 9, 23, 59, 59), localTime(2024, 3, 10, 0, 0, 0), false},
        {localTime(2024, 3, 10, 0, 0, 0), localTime(2024, 3, 10, 23, 59, 59), true},
        {localTime(2024, 3, 10, 12, 0, 0), localTime(2024, 3, 10, 12, 0, 0), true},
        {localTime(2024, 3, 10, 12, 0, 0), localTime(2024, 3, 11, 11, 0, 0), false},
        {localTime(2024, 1, 5, 8, 0, 0), localTime(2024, 2, 5, 8, 0, 0), false},
        {localTime(2023, 12, 31, 23, 59, 59), localTime(2024, 1, 1, 0, 0, 0), false},
        {localTime(2023, 6, 1, 8, 0, 0), localTime(2024, 6, 1, 8, 0, 0), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Helper::isInSameDay(static_cast<unsigned>(c.a), static_cast<unsigned>(c.b)), c.same)
            << c.a << " and " << c.b;
        // Asked in both orders, because the answer must not depend on which time comes first.
        EXPECT_EQ(Helper::isInSameDay(static_cast<unsigned>(c.b), static_cast<unsigned>(c.a)), c.same);
    }
}

TEST(HelperTimeTest, FreshTimeCountsToTheNextNoon) {
    struct Case {
        int hour, minute, second;
        int expected;
    };
    // At noon exactly a full day of 86400 seconds remains, not zero. At 23:59:59 it is one second
    // to midnight plus 43200 to noon, so 43201; at 18:30 it is 86400 less the 23400 since noon, so
    // 63000.
    const Case cases[] = {{12, 0, 0, 86400}, {11, 59, 59, 1},     {12, 0, 1, 86399},
                          {0, 0, 0, 43200},  {23, 59, 59, 43201}, {18, 30, 0, 63000}};
    for (const Case& c : cases) {
        EXPECT_EQ(Helper::getFreshTime(localTime(2024, 5, 20, c.hour, c.minute, c.second)), c.expected)
            << c.hour << ":" << c.minute << ":" << c.second;
    }
}

TEST(HelperTimeTest, ClockTexts) {
    struct Case {
        unsigned seconds;
        const char* expected;
    };
    // Hours do not wrap at a day, and two digits are only their minimum width: 360000 / 3600 is
    // 100, which prints in full.
    const Case cases[] = {{0, "00:00:00"},     {59, "00:00:59"},    {3661, "01:01:01"},
                          {36000, "10:00:00"}, {86399, "23:59:59"}, {360000, "100:00:00"}};
    for (const Case& c : cases) {
        EXPECT_EQ(Helper::timeFormat(c.seconds), c.expected);
        EXPECT_EQ(Helper::SceneryTimeFormat(c.seconds), c.expected);
    }
}

// Each key's text is the key in angle brackets, so a test sees which key was read.
class HelperTextTest : public gametest::PackageFixture {
protected:
    // The file has to be complete before loadTextDbInfos, which takes the texts from it.
    void SetUp() override {
        PackageFixture::SetUp();
        std::string xml = "<Texts>\n";
        for (const char* key : kKeys) {
            // A bare opening bracket is not allowed inside an XML attribute, so the brackets are
            // written as entities and the parser turns them back.
            xml += std::string("<E Name=\"") + key + "\" Text=\"&lt;" + key + "&gt;\"/>\n";
        }
        gametest::writeText(packagePath("text/text.xml"), xml + "</Texts>\n");
        TextDb::loadTextDbInfos();
    }
    // TextDb outlives the single test, so its texts are purged here, before the base class takes
    // down its own part.
    void TearDown() override {
        TextDb::purge();
        PackageFixture::TearDown();
    }

    // Keys outside this list have no text, so a test that reaches for another one needs it added
    // here.
    static constexpr const char* kKeys[] = {"HangDay",
                                            "HangHour",
                                            "HangMinute",
                                            "HangSecond",
                                            "Add_Attr_Invalid",
                                            "Add_Attr_criticalStrikeRate",
                                            "Add_Attr_evadeRate",
                                            "Add_Attr_SteelBloodPhysic",
                                            "BattleTypeInvalid",
                                            "BattleTypeDefense",
                                            "WuxingInvalid",
                                            "WuxingMetal",
                                            "WuxingAll",
                                            "EquipLevelOne",
                                            "EquipLevelTen",
                                            "lucky_bag_spirit",
                                            "lucky_bag_pet_normal",
                                            "lucky_bag_pet_gold"};
};

TEST_F(HelperTextTest, DurationTexts) {
    // The argument is in minutes: 1501 is 1440 + 60 + 1. Days and hours of zero are left out but
    // minutes are shown even at zero, so 1440 gives one day and zero minutes with no hours
    // between.
    EXPECT_EQ(Helper::HangTimeFormat(1501), "1<HangDay>1<HangHour>1<HangMinute>");
    EXPECT_EQ(Helper::HangTimeFormat(59), "59<HangMinute>");
    EXPECT_EQ(Helper::HangTimeFormat(1440), "1<HangDay>0<HangMinute>");
    EXPECT_EQ(Helper::HangTimeFormat(60), "1<HangHour>0<HangMinute>");
    // This one takes seconds and has no days: 360059 is 100 hours and 59 seconds, and the zero
    // minutes between them are kept.
    EXPECT_EQ(Helper::LuckyBagTimeFormat(3661), "1<HangHour>1<HangMinute>1<HangSecond>");
    EXPECT_EQ(Helper::LuckyBagTimeFormat(360059), "100<HangHour>0<HangMinute>59<HangSecond>");

    // Without the table each unit reads as empty, and the bare numbers for day, hour and minute
    // run together.
    TextDb::purge();
    EXPECT_EQ(Helper::HangTimeFormat(1501), "111");
}

TEST_F(HelperTextTest, EnumerationTexts) {
    struct Case {
        std::string shown;
        std::string expected;
    };
    // The functions treat values outside their range differently. getWuXingTypeName falls back to
    // the invalid text, while the others give an empty string. The invalid battle type has a text
    // in getAssistantBattleTypeName but none in getBattleTypeText, and platinum has one only when
    // the flag is set.
    const Case cases[] = {
        {Helper::getAttrTypeName(0), "<Add_Attr_Invalid>"},
        {Helper::getAttrTypeName(7), "<Add_Attr_criticalStrikeRate>"},
        {Helper::getAttrTypeName(8), "<Add_Attr_evadeRate>"},
        {Helper::getAttrTypeName(19), "<Add_Attr_SteelBloodPhysic>"},
        {Helper::getAttrTypeName(20), ""},
        {Helper::getAttrTypeName(-1), ""},
        {Helper::getAssistantBattleTypeName(ROLE_BATTLE_TYPE_INVALID), "<BattleTypeInvalid>"},
        {Helper::getAssistantBattleTypeName(ROLE_BATTLE_TYPE_DEFENSE), "<BattleTypeDefense>"},
        {Helper::getAssistantBattleTypeName(static_cast<RoleBattleType>(6)), ""},
        {Helper::getBattleTypeText(ROLE_BATTLE_TYPE_INVALID), ""},
        {Helper::getBattleTypeText(ROLE_BATTLE_TYPE_DEFENSE), "<BattleTypeDefense>"},
        {Helper::getBattleTypeText(static_cast<RoleBattleType>(-1)), ""},
        {Helper::getWuXingTypeName(WUXING_TYPE_METAL), "<WuxingMetal>"},
        {Helper::getWuXingTypeName(WUXING_TYPE_ALL), "<WuxingAll>"},
        {Helper::getWuXingTypeName(WUXING_TYPE_INVALID), "<WuxingInvalid>"},
        {Helper::getWuXingTypeName(static_cast<WuxingType>(7)), "<WuxingInvalid>"},
        {Helper::getEquipLevelName(EQUIP_LEVEL_ONE), "<EquipLevelOne>"},
        {Helper::getEquipLevelName(EQUIP_LEVEL_TEN), "<EquipLevelTen>"},
        {Helper::getEquipLevelName(EQUIP_LEVEL_INVALID), ""},
        {Helper::getEquipLevelName(static_cast<EquipLevelType>(11)), ""},
        {Helper::getPetTypeByRareType(RARE_TYPE_NORMAL, false), "<lucky_bag_pet_normal>"},
        {Helper::getPetTypeByRareType(RARE_TYPE_GOLD, false), "<lucky_bag_pet_gold>"},
        {Helper::getPetTypeByRareType(RARE_TYPE_PLATINUM, false), ""},
        {Helper::getPetTypeByRareType(RARE_TYPE_PLATINUM, true), "<lucky_bag_spirit>"},
    };
    // The texts were computed when the table was built, so the position is what leads back to the
    // call that failed.
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].shown, cases[i].expected) << "case " << i;
}

// --- randomness

TEST(HelperRandomTest, BelowTwoGivesZeroWithoutADraw) {
    ox::Random::seed48(7);
    // Comparing the state reveals a draw even when the index returned happens to be 0.
    const uint64_t before = ox::Random::state();
    for (int n : {1, 0, -5, INT_MIN})
        EXPECT_EQ(Helper::randomIndex(n), 0) << n;
    EXPECT_EQ(ox::Random::state(), before);
}

TEST(HelperRandomTest, DrawNearTheTopStaysBelowN) {
    // This seed's first draw is 2^31 - 64, which rounds to 1.0 in single precision.
    constexpr long kTopSeed = 1488844980;
    ox::Random::seed48(kTopSeed);
    // Confirms the seed's property first; with another generator the checks below would pass
    // without testing anything.
    ASSERT_EQ(ox::Random::lrand48(), 2147483584L);
    // A fraction rounded to 1.0 scales to n itself, one past the last index, so the result has to
    // be capped at n - 1. For INT_MAX exact scaling would give 2147483583 and not the expected
    // 2147483646, so that case depends on the rounding too.
    for (int n : {2, 3, 10, 1000, INT_MAX}) {
        ox::Random::seed48(kTopSeed);
        EXPECT_EQ(Helper::randomIndex(n), n - 1) << n;
    }
}

TEST(HelperRandomTest, OneDrawPerRollAlwaysInRange) {
    for (int n : {2, 3, 7, 100, 1 << 24, INT_MAX}) {
        ox::Random::seed48(20240520);
        // At most eight counters, since one for each index would be enormous for INT_MAX; higher
        // indexes are only checked for range.
        std::vector<int> seen(std::min(n, 8), 0);
        for (int i = 0; i < 2000; ++i) {
            const int index = Helper::randomIndex(n);
            ASSERT_GE(index, 0) << n;
            ASSERT_LT(index, n) << n;
            if (index < static_cast<int>(seen.size()))
                ++seen[index];
        }
        // Only 2, 3 and 7 are small enough for 2000 rolls to be sure of meeting each index; for 7
        // that is about 285 rolls apiece.
        if (n <= 7) {
            for (int count : seen)
                EXPECT_GT(count, 0) << "an index of " << n << " never came";
        }
    }
    // The game's later rolls depend on each roll taking exactly one draw.
    ox::Random::seed48(99);
    Helper::randomIndex(10);
    // The same seed is advanced once by a roll and once by a bare lrand48. Equal states mean that
    // the roll took one draw.
    const uint64_t afterRoll = ox::Random::state();
    ox::Random::seed48(99);
    ox::Random::lrand48();
    EXPECT_EQ(ox::Random::state(), afterRoll);
}

TEST(HelperRandomTest, ScriptedRollsLandOnTheIndexAndPercentTheyName) {
    // Each scripted roll is used up by the next call, so nothing may be pending at the end.
    randomtest::ScriptedRolls rolls;
    for (int n : {2, 3, 7, 100, 1000}) {
        for (int index = 0; index < n; ++index) {
            rolls.index(n, index);
            ASSERT_EQ(Helper::randomIndex(n), index) << n;
        }
    }
    for (int percent = 0; percent < 100; ++percent) {
        rolls.percent(percent);
        // The cast truncates, so a fraction slightly too small would land on the percent below;
        // that is why all hundred are tried.
        ASSERT_EQ(static_cast<int>(Helper::randomUniform() * 100), percent);
    }
    EXPECT_EQ(rolls.pending(), 0u);
}

// --- battle

TEST(HelperBattleTest, ElementRestraintGoesRoundTheCycle) {
    // Each pair is winner and loser, and the last one, 4 over 1, closes the ring. Of the 64
    // combinations tried below only these five may be true; an element against itself and the
    // values 0, 6 and 7 must give false.
    const std::pair<int, int> overcomes[] = {{1, 2}, {2, 5}, {5, 3}, {3, 4}, {4, 1}};
    for (int a = 0; a <= 7; ++a) {
        for (int b = 0; b <= 7; ++b) {
            const bool expected = std::find(std::begin(overcomes), std::end(overcomes),
                                            std::make_pair(a, b)) != std::end(overcomes);
            EXPECT_EQ(Helper::isRestrict(static_cast<WuxingType>(a), static_cast<WuxingType>(b)), expected)
                << a << " over " << b;
        }
    }
}

TEST(HelperBattleTest, PowerCountsTheWeightedAttributes) {
    struct Case {
        std::vector<std::pair<int, int>> fields;  // index, value
        int expected;
    };
    // Index 14 counts once and index 1 twice, so 5 there gives 10, while indexes 0, 12, 13, 19 and
    // 21 add nothing. The 7 at index 20 gives 466, which is no multiple of 7: the weight is
    // fractional and the result is brought to a whole number.
    const Case cases[] = {
        {{{14, 1000}}, 1000},
        {{{19, 500}}, 0},
        {{{0, 5}, {12, 40}, {13, 9}, {19, 80}, {21, 30}}, 0},
        {{{20, 7}}, 466},
        {{{1, 5}}, 10},
        {{{9, 3}, {10, 2}}, 10},
        {{{14, 1000}, {15, 100}, {16, 80}, {17, 10}, {18, 12}, {20, 3}, {10, 4}, {11, 1}, {1, 5}}, 2148},
    };
    for (const Case& c : cases) {
        // Zeroed anew for each case, so indexes that the case does not name add nothing.
        int32_t attrs[22] = {};
        for (auto [index, value] : c.fields)
            attrs[index] = value;
        EXPECT_EQ(Helper::getPowerOfFields(attrs), c.expected);
    }
}

// --- texts

TEST(HelperSplitTest, PiecesBetweenSeparators) {
    struct Case {
        const char* text;
        std::vector<std::string> pieces;
    };
    // A separator at the end adds no empty piece, but one at the start, or two in a row, does. An
    // empty text gives no pieces at all.
    const Case cases[] = {{"a#b", {"a", "b"}}, {"a#b#", {"a", "b"}}, {"a##b", {"a", "", "b"}},       {"", {}},
                          {"#a", {"", "a"}},   {"solo", {"solo"}},   {"宠物#精灵", {"宠物", "精灵"}}};
    for (const Case& c : cases) {
        std::vector<std::string> list;
        Helper::split(c.text, '#', list);
        EXPECT_EQ(list, c.pieces) << '"' << c.text << '"';
    }
    // The pieces are appended, so a caller that reuses a list has to clear it first.
    std::vector<std::string> list{"old"};
    Helper::split("1#2#3", '#', list);
    EXPECT_EQ(list, (std::vector<std::string>{"old", "1", "2", "3"}));
}

TEST(HelperUtf8FieldTest, CutsAtCharacterBoundaries) {
    struct Case {
        const char* text;
        size_t size;
        const char* expected;
    };
    // The size includes the terminator. The emoji takes four bytes and so needs a field of five;
    // in four it is dropped whole, not cut. A null text leaves an empty field.
    const Case cases[] = {
        {"abc", 8, "abc"}, {"abcdef", 4, "abc"}, {"宠物", 6, "宠"}, {"宠物", 7, "宠物"},
        {"a宠", 3, "a"},   {"a宠", 5, "a宠"},    {"😀x", 4, ""},     {"😀x", 5, "😀"},
        {"é", 2, ""},      {nullptr, 8, ""},     {"", 1, ""},
    };
    for (const Case& c : cases) {
        char field[16];
        std::memset(field, '#', sizeof(field));
        const size_t copied = Helper::copyTextField(field, c.size, c.text);
        EXPECT_STREQ(field, c.expected) << (c.text ? c.text : "(null)") << " into " << c.size;
        EXPECT_EQ(copied, std::strlen(c.expected));
        for (size_t i = c.size; i < sizeof(field); ++i)
            ASSERT_EQ(field[i], '#');
        // cutUtf8Text takes the limit without the terminator, hence the size less one. The null
        // case is kept away from it.
        if (c.text) {
            EXPECT_EQ(Helper::cutUtf8Text(c.text, c.size - 1), c.expected);
        }
    }
    char name[8];
    // The size comes from the array type: eight bytes leave seven for text, and the third
    // three-byte character would end at nine.
    Helper::copyTextField(name, std::string("小精灵"));
    EXPECT_STREQ(name, "小精");
}

TEST(HelperSwitchTest, RemoteSwitchesAreOffWithoutRemoteValues) {
    // Nothing here supplies remote values, so off is the fallback that callers see.
    EXPECT_FALSE(Helper::isReviewSwitchOn());
    EXPECT_FALSE(Helper::isVideoAdSwitchOn());
    EXPECT_FALSE(Helper::isWeiXinShareSwitchOn());
    EXPECT_FALSE(Helper::isCustomServiceSwitchOn());
    EXPECT_FALSE(Helper::isNoticeSwitchOn());
}

// --- nodes

class HelperNodeTest : public ::testing::Test {
protected:
    // The Director is shared by the tests; purging it drops a scene that one of them has run, so
    // the next starts without one.
    void TearDown() override { ox::Director::purgeDirector(); }

    // The returned pointer holds no reference of its own. The tests keep the top of the tree,
    // which holds the rest.
    static ox::Node* child(ox::Node* parent, int zOrder) {
        ox::Node* node = ox::Node::create();
        parent->addChild(node, zOrder);
        return node;
    }
};

TEST_F(HelperNodeTest, MaxZOrderOfDirectChildrenNeverBelowZero) {
    EXPECT_EQ(Helper::getChildMaxZOrder(nullptr), 0);
    ox::RefPtr<ox::Node> root = ox::Node::create();
    EXPECT_EQ(Helper::getChildMaxZOrder(root.get()), 0);
    child(root.get(), -3);
    child(root.get(), -1);
    // The highest child is at -1, yet the result does not drop below 0.
    EXPECT_EQ(Helper::getChildMaxZOrder(root.get()), 0);
    child(root.get(), 2);
    ox::Node* top = child(root.get(), 7);
    // Added after the child at 7, so the last child is not the highest. The grandchild at 50 must
    // not count either.
    child(root.get(), 5);
    child(top, 50);
    EXPECT_EQ(Helper::getChildMaxZOrder(root.get()), 7);
}

TEST_F(HelperNodeTest, CurrentSceneMaxZOrder) {
    EXPECT_EQ(Helper::getCurrentSceneMaxZOrder(), 0);
    ox::Scene* scene = ox::Scene::create();
    child(scene, 14);
    child(scene, 100);
    ox::Director::getInstance()->runWithScene(scene);
    // One turn of the loop lets the Director take up the scene before it is asked for the current
    // one.
    ox::Director::getInstance()->mainLoop();
    EXPECT_EQ(Helper::getCurrentSceneMaxZOrder(), 100);
}

TEST_F(HelperNodeTest, OpacityReachesEveryDescendantButNotTheNode) {
    ox::RefPtr<ox::Node> root = ox::Node::create();
    ox::Node* a = child(root.get(), 0);
    ox::Node* b = child(a, 0);
    ox::Node* c = child(b, 0);
    ox::Node* d = child(root.get(), 1);
    // The nodes a, b and c form a chain three deep and d is a second branch, so a walk that stops
    // at direct children or follows one branch fails.
    Helper::setNodeOpacity(root.get(), 80);
    EXPECT_EQ(root->getOpacity(), 255);
    for (ox::Node* node : {a, b, c, d})
        EXPECT_EQ(node->getOpacity(), 80);
    // Null is accepted; getting past this call is the check.
    Helper::setNodeOpacity(nullptr, 0);
}

}  // namespace
