// Every file that the packaged tables, layouts, sprite sheets and scripts name is in the pack, the figures load
// with the movements asked of them, and every picture and sound has its source noted beside it. A fault lists
// every missing file at once, with what names it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "armature/ArmatureDataManager.h"
#include "content/PackCheck.h"
#include "engine/sprite/SpriteTestSupport.h"
#include "game/GameTestSupport.h"
#include "platform/FileUtils.h"

namespace {

using contenttest::PackCheck;
using Step = void (PackCheck::*)();

// Puts each fault on its own indented line, so the text can follow "faults:" in a message and can
// also be searched as one string. No lines give an empty string.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += "\n  " + line;
    return text;
}

class PackagedContentTest : public ::testing::Test {
protected:
    // PackCheck points the engine's file lookups at its own folder, so both singletons are
    // destroyed after each test and the next one starts without that root or cached figures.
    void TearDown() override {
        ox::ArmatureDataManager::destroyInstance();
        ox::FileUtils::destroyInstance();
    }
};

struct Walk {
    const char* what;
    std::vector<Step> steps;
    // Against a walk that silently finds nothing: those that follow references follow some in the demo pack.
    bool follows;
};

TEST_F(PackagedContentTest, EveryFileThePackNamesIsThere) {
    // Figures are checked after the walks that meet them.
    const std::vector<Walk> walks = {
        {"tables", {&PackCheck::checkTables, &PackCheck::checkFigures}, true},
        {"layouts", {&PackCheck::checkLayouts}, true},
        {"sprite sheets", {&PackCheck::checkSheets}, true},
        {"scripts", {&PackCheck::checkScripts, &PackCheck::checkFigures}, true},
        {"sources", {&PackCheck::checkSourcesNoted}, false},
        {"sounds", {&PackCheck::checkSoundsAreMp3}, false},
    };
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.what);
        // A new checker for each walk keeps its faults and its followed count apart from the
        // others. The steps of one walk share the checker, because checkFigures works on the
        // figures that the step before it has met.
        PackCheck check(ORVIX_PACKAGED_DIR);
        for (Step step : walk.steps)
            (check.*step)();
        EXPECT_TRUE(check.faults().empty()) << check.faults().size() << " faults:" << joined(check.faults());
        // A walk that reads nothing also reports no faults, so an empty fault list alone proves
        // little.
        if (walk.follows) {
            EXPECT_GT(check.followed(), 0u);
        }
    }
}

// A small pack with one fault of each kind: the check names each, and nothing that is there.
class PackCheckFaultsTest : public PackagedContentTest {
protected:
    // mkdtemp overwrites the six X characters in place, which is why it gets the string's own
    // buffer. The slash is added because file names are appended to m_root directly.
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvix-pack-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern + "/";
    }
    // The singletons go first, while the folder they were pointed at still exists.
    void TearDown() override {
        PackagedContentTest::TearDown();
        std::filesystem::remove_all(m_root);
    }
    void text(const std::string& name, const std::string& content) { gametest::writeText(m_root + name, content); }
    // The picture writer gets a folder that already exists; parent folders are created here.
    void png(const std::string& name, int w, int h) {
        std::filesystem::create_directories(std::filesystem::path(m_root + name).parent_path());
        ASSERT_TRUE(ox_test::writePng(m_root + name, w, h));
    }
    std::string m_root;
};

TEST_F(PackCheckFaultsTest, NamesEachMissingFileWithWhatNamesIt) {
    // Only some of these names are faults: icon/here.png is written below and icon/gone.png is
    // not. The xml value "cut" leads to skill/skill_cut.xml, which exists, while "cut_hero" has no
    // file. The row in a fault is the id, as buff has a single row and is reported as row 7.
    gametest::makeDb(m_root + "data.db",
                     "CREATE TABLE item (id INTEGER, icon TEXT);"
                     "INSERT INTO item VALUES (1, 'icon/here.png'), (2, 'icon/gone.png'), (3, '');"
                     "CREATE TABLE buff (id INTEGER, icon TEXT, armature TEXT);"
                     "INSERT INTO buff VALUES (7, 'icon/here.png', 'fx.burn');"
                     "CREATE TABLE skill_level_ (id INTEGER, xml TEXT, xmlHero TEXT);"
                     "INSERT INTO skill_level_ VALUES (9, 'cut', 'cut_hero');");
    png("icon/here.png", 8, 8);
    text("skill/skill_cut.xml",
         "<Skill><Atom><Type>SkillAtomSound</Type><SoundFile>sound/none.mp3</SoundFile></Atom>"
         "<Atom><Type>SkillAtomRoleAnimation</Type><AnimationName>wiggle</AnimationName></Atom></Skill>");
    text("kivi/box.kivi",
         "<node><node kind=\"Sprite\" file=\"icon/here.png\"/><node kind=\"Sprite\" frame=\"nowhere.png\"/>"
         "<node kind=\"LabelTTF\" fontName=\"fonts/lost.ttf\"/><node kind=\"LabelTTF\" fontName=\"Arial\"/></node>");
    png("program/sheet.png", 16, 16);
    // in.png fills the 16x16 texture exactly. out.png starts at 8 and is 16 wide, so it would
    // reach 24.
    text("program/sheet.xml",
         "<spritesheet texture=\"sheet.png\"><frame name=\"in.png\" x=\"0\" y=\"0\" w=\"16\" h=\"16\"/>"
         "<frame name=\"out.png\" x=\"8\" y=\"8\" w=\"16\" h=\"16\"/></spritesheet>");
    text("sound/bad.mp3", "not a sound");

    // One checker gathers the faults of all the steps. checkFigures comes after the tables and
    // scripts, since those supply the armature and the movement it looks for.
    PackCheck check(m_root);
    check.checkTables();
    check.checkLayouts();
    check.checkSheets();
    check.checkScripts();
    check.checkFigures();
    check.checkSoundsAreMp3();
    const std::string all = joined(check.faults());
    // Each entry is searched for as a substring, so it may be just part of a fault line.
    for (const char* expected : {
             "icon/gone.png: missing (named by item.icon of row 2)",
             "armature/fx.ExportJson: missing (named by buff.armature of row 7)",
             "skill/skill_cut_hero.xml: missing (named by skill_level_.xmlHero of row 9)",
             "sound/none.mp3: missing (named by skill/skill_cut.xml line 1)",
             "plays \"wiggle\", which is not a movement every role has",
             "nowhere.png: no such file or sprite frame (named by kivi/box.kivi line 1)",
             "fonts/lost.ttf: missing (named by kivi/box.kivi line 1)",
             "the frame out.png is not inside its 16x16 texture",
             "sound/bad.mp3: does not begin with an MPEG audio layer III frame",
         })
        EXPECT_NE(all.find(expected), std::string::npos) << expected << "\nfaults:" << all;
    // This picture is named by item, buff and the layout, and none of them may report it.
    EXPECT_EQ(all.find("here.png: missing"), std::string::npos) << all;
    EXPECT_EQ(all.find("Arial"), std::string::npos) << "a font name that is no file names nothing:" << all;
}

}  // namespace
