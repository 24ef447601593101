/*
 * Checks the lookup of interface texts that are loaded from text/text.xml into one table shared by
 * the whole process. loadTextDbInfos fills the table, getText and loadTextDbInfo read it, and
 * purge empties it. Loading only adds missing keys, so changed texts take effect only after a
 * purge. The last test leaves the fixture aside and checks the real packaged file.
 */
#include <gtest/gtest.h>

#include <string>

#include "TextDb.h"
#include "platform/FileUtils.h"
#include "game/GameTestSupport.h"

namespace {

class TextDbTest : public gametest::PackageFixture {
protected:
    void TearDown() override {
        // The table is static and outlives the fixture. Since loading keeps existing keys, texts
        // left here would hide those of the next test.
        TextDb::purge();
        PackageFixture::TearDown();
    }

    void writeFile(const std::string& bytes) { gametest::writeText(packagePath("text/text.xml"), bytes); }
    void writeTexts(const std::string& entries) {
        writeFile("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Texts>\n" + entries + "</Texts>\n");
    }
};

TEST_F(TextDbTest, FirstEntryOfAKeyWins) {
    // Any element with a Name counts, whatever its tag, and keys are case-sensitive: the <Other>
    // entry is stored beside the first one.
    writeTexts(
        "<Entry Name=\"TipsMaxLevel\" Text=\"first\"/>\n"
        "<Entry Name=\"TipsMaxLevel\" Text=\"second\"/>\n"
        "<Other Name=\"tipsmaxlevel\" Text=\"lower case is another key\"/>\n");
    TextDb::loadTextDbInfos();
    EXPECT_EQ(TextDb::getText("TipsMaxLevel"), "first");
    EXPECT_EQ(TextDb::getText("tipsmaxlevel"), "lower case is another key");

    // A second load keeps what the table holds and only adds new keys.
    writeTexts(
        "<Entry Name=\"TipsMaxLevel\" Text=\"reloaded\"/>\n"
        "<Entry Name=\"HangDay\" Text=\"天\"/>\n");
    // The file now says "reloaded", but the key is already held, so "first" stays and only
    // "HangDay" is added.
    TextDb::loadTextDbInfos();
    EXPECT_EQ(TextDb::getText("TipsMaxLevel"), "first");
    EXPECT_EQ(TextDb::getText("HangDay"), "天");
}

TEST_F(TextDbTest, MissingKeyGivesEmptyTextAndAddsNothing) {
    writeTexts("<Entry Name=\"Known\" Text=\"yes\"/>\n");
    TextDb::loadTextDbInfos();
    EXPECT_EQ(TextDb::getText("Unknown"), "");
    // A null key is treated like an unknown one and gives the empty text.
    EXPECT_EQ(TextDb::getText(nullptr), "");

    std::string text = "kept";
    // A failed lookup returns false and leaves the caller's string alone, so a default set
    // beforehand survives.
    EXPECT_FALSE(TextDb::loadTextDbInfo("Unknown", text));
    EXPECT_EQ(text, "kept");
    EXPECT_TRUE(TextDb::loadTextDbInfo("Known", text));
    EXPECT_EQ(text, "yes");
}

TEST_F(TextDbTest, EntriesKeepMarkupAndPlaceholders) {
    writeTexts(
        "<Entry Name=\"Gain\" Text=\"获得 %d 金币 &lt;c=ff0000&gt;%s\"/>\n"
        "<Entry Text=\"no name, skipped\"/>\n"
        "<Entry Name=\"NoText\"/>\n");
    TextDb::loadTextDbInfos();
    // The XML parser turns the escaped brackets into < and >. Placeholders such as %d are returned
    // as they stand, for the caller to fill in.
    EXPECT_EQ(TextDb::getText("Gain"), "获得 %d 金币 <c=ff0000>%s");
    std::string text = "kept";
    // An entry without a Text attribute is still a known key: the lookup succeeds and overwrites
    // "kept" with the empty text. An entry without a Name has no key and is skipped.
    EXPECT_TRUE(TextDb::loadTextDbInfo("NoText", text));
    EXPECT_EQ(text, "");
}

TEST_F(TextDbTest, PurgeEmptiesTheTable) {
    writeTexts("<Entry Name=\"Known\" Text=\"yes\"/>\n");
    TextDb::loadTextDbInfos();
    TextDb::purge();
    // A lookup does not reload the file by itself; the text comes back only with the next
    // loadTextDbInfos.
    EXPECT_EQ(TextDb::getText("Known"), "");
    TextDb::loadTextDbInfos();
    EXPECT_EQ(TextDb::getText("Known"), "yes");
}

TEST_F(TextDbTest, MissingOrBrokenFileGivesEmptyTextsAndOneLogLine) {
    {
        gametest::LogCapture log;
        // No file has been written in this test yet. The load must survive that and leave one log
        // line that names the path.
        TextDb::loadTextDbInfos();
        EXPECT_EQ(TextDb::getText("Known"), "");
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("text/text.xml"), std::string::npos) << log.lines()[0];
    }
    {
        // The closing </Texts> is missing. The entry before the break is complete, but the file is
        // rejected as a whole, so nothing of it reaches the table.
        writeFile("<Texts><Entry Name=\"Known\" Text=\"yes\"/>");
        gametest::LogCapture log;
        TextDb::loadTextDbInfos();
        EXPECT_EQ(TextDb::getText("Known"), "");
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

// A plain TEST without the fixture, because it reads the content folder of the source tree. It
// therefore has to restore the resource root and purge the table itself.
TEST(TextDbContentTest, PackagedTableHoldsTheHelperTexts) {
    auto* files = ox::FileUtils::getInstance();
    const std::string oldRoot = files->getResourceRoot();
    files->setResourceRoot(std::string(ORVIX_SOURCE_DIR) + "/content");
    gametest::LogCapture log;
    TextDb::loadTextDbInfos();
    // The old root can return at once, since the lookups below use only the table in memory.
    files->setResourceRoot(oldRoot);
    EXPECT_TRUE(log.lines().empty());

    const char* keys[] = {"HangDay",
                          "HangHour",
                          "HangMinute",
                          "HangSecond",
                          "WuxingInvalid",
                          "WuxingMetal",
                          "WuxingWood",
                          "WuxingWater",
                          "WuxingFire",
                          "WuxingEarth",
                          "WuxingAll",
                          "Add_Attr_Invalid",
                          "Add_Attr_Hp",
                          "Add_Attr_Ad",
                          "Add_Attr_Ap",
                          "Add_Attr_AdDefense",
                          "Add_Attr_ApDefense",
                          "Add_Attr_Speed",
                          "Add_Attr_criticalStrikeRate",
                          "Add_Attr_evadeRate",
                          "Add_Attr_SleepDefense",
                          "Add_Attr_stunDefense",
                          "Add_Attr_poisonDefense",
                          "Add_Attr_petrifydDefense",
                          "Add_Attr_MetalDefense",
                          "Add_Attr_WoodDefense",
                          "Add_Attr_WaterDefense",
                          "Add_Attr_FireDefense",
                          "Add_Attr_EarthDefense",
                          "Add_Attr_SteelBloodMagic",
                          "Add_Attr_SteelBloodPhysic",
                          "BattleTypeInvalid",
                          "BattleTypeBalance",
                          "BattleTypeAd",
                          "BattleTypeAp",
                          "BattleTypeAuxiliary",
                          "BattleTypeDefense",
                          "EquipLevelOne",
                          "EquipLevelTwo",
                          "EquipLevelThree",
                          "EquipLevelFour",
                          "EquipLevelFive",
                          "EquipLevelSix",
                          "EquipLevelSeven",
                          "EquipLevelEight",
                          "EquipLevelNine",
                          "EquipLevelTen",
                          "lucky_bag_spirit",
                          "lucky_bag_pet_normal",
                          "lucky_bag_pet_silver",
                          "lucky_bag_pet_gold"};
    // loadTextDbInfo is used because its result tells a missing key from an empty text; getText
    // gives "" for both. EXPECT lets the loop report every missing key and still reach the purge.
    for (const char* key : keys) {
        std::string text;
        EXPECT_TRUE(TextDb::loadTextDbInfo(key, text)) << key;
    }
    TextDb::purge();
}

}  // namespace
