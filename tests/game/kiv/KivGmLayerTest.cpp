// The debug panel: its text boxes and what each button changes in the running game.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "BItemBox.h"
#include "HeroDataCenter.h"
#include "StoryManager.h"
#include "User.h"
#include "base/EventLog.h"
#include "controls/EditBox.h"
#include "game/kiv/KivTestSupport.h"
#include "kiv/KivGmLayer.h"
#include "level/LevelDb.h"
#include "level/LevelManager.h"
#include "level/LevelStory.h"
#include "save/SaveFile.h"

namespace {

// Stories 10 -> 11 -> 12 (level 102) and 20 (level 103); 30 -> 31 -> 30 loops, 40 -> 41 that has no row.
// Common levels 101 to 104, a challenge level 201.
constexpr const char* kTables =
    "CREATE TABLE game_config(key TEXT, value TEXT);"
    "INSERT INTO game_config VALUES ('DefaultStoryId', '10');"
    "CREATE TABLE story(id INTEGER, next_id INTEGER, level_id INTEGER, title TEXT, description TEXT,"
    " condition_1 TEXT, condition_2 TEXT, condition_3 TEXT, award_type INTEGER, award_value INTEGER,"
    " post_function TEXT, complete_tips INTEGER, target_npc_id INTEGER, mailId INTEGER);"
    "INSERT INTO story (id, next_id, level_id) VALUES (10, 11, 0), (11, 12, 0), (12, 20, 102), (20, -1, 103),"
    " (30, 31, 0), (31, 30, 0), (40, 41, 0);"
    "CREATE TABLE level(id INTEGER, level_type INTEGER, map_id INTEGER);"
    "INSERT INTO level VALUES (101, 1, 10101), (102, 1, 10201), (103, 1, 10301), (104, 1, 10401),"
    " (201, 2, 20101);";

// The member attribute is the name under which the panel finds the node, so it has to match the
// panel's own spelling. The panel puts its text box inside.
std::string container(const char* name) {
    return std::string("<node member=\"") + name + "\" size=\"120,36\"/>";
}

class KivGmLayerTest : public kivtest::KivFixture {
protected:
    // The tables and the layout are written first, because the singletons and the panel read them
    // while being created. The panel comes last, and the log is cleared after it so that start-up
    // entries do not count.
    void SetUp() override {
        kivtest::KivFixture::SetUp();
        package(kTables);
        std::string layout = "<node class=\"KivGmLayer\" size=\"960,640\">";
        // Ten containers for the value boxes, then six for the time from year to second.
        for (const char* name : {"add_coin_container", "add_diamond_container", "add_vip_container",
                                 "item_id_container", "item_count_container", "pet_id_container",
                                 "pet_mapid_container", "story_id_container", "mail_id_container", "fame_container",
                                 "set_year", "set_month", "set_day", "set_hour", "set_minute", "set_second"})
            layout += container(name);
        writeLayout("gm.kivi", layout + "</node>");
        SaveFile::createInstance(0);
        User::createInstance();
        BItemBox::createInstance();
        StoryManager::createInstance();
        LevelDb::createInstance();
        LevelManager::createInstance();
        // The scene owns the panel; m_panel is a plain pointer that is valid until the director is
        // purged.
        runScene()->addChild(m_panel = KivGmLayer::layer());
        ox::EventLog::clear();
    }
    void TearDown() override {
        // Purging first destroys the scene and the panel while the singletons they use still
        // exist. Those then go in the reverse of the order in which SetUp created them.
        ox::Director::purgeDirector();
        LevelManager::deleteInstance();
        LevelDb::deleteInstance();
        StoryManager::deleteInstance();
        BItemBox::deleteInstance();
        User::deleteInstance();
        SaveFile::deleteInstance();
        kivtest::KivFixture::TearDown();
    }

    void type(KivGmLayer::Box box, const std::string& text) { m_panel->getBox(box)->setText(text); }
    // Parts run from year to second. A shorter list leaves the later boxes as they were; a list of
    // more than six would ask for boxes that do not exist.
    void setTime(const std::vector<std::string>& parts) {
        for (size_t i = 0; i < parts.size(); ++i)
            m_panel->getTimeBox(static_cast<int>(i))->setText(parts[i]);
    }
    std::vector<std::string> timeBoxes() const {
        std::vector<std::string> texts;
        for (int i = 0; i < KivGmLayer::kTimeBoxCount; ++i)
            texts.push_back(m_panel->getTimeBox(i)->getText());
        return texts;
    }

    KivGmLayer* m_panel = nullptr;
};

TEST_F(KivGmLayerTest, EveryContainerHoldsItsBoxWithItsDefault) {
    ASSERT_NE(m_panel, nullptr);
    // Indexed by the Box value, so the order must follow that enum, and a new box needs an entry
    // here or the lookup runs past the end.
    const std::vector<std::string> defaults = {"10000", "10", "10", "40004", "10", "301001", "1010102",
                                               "10000", "1001", "500"};
    for (int box = 0; box < KivGmLayer::BoxCount; ++box) {
        ASSERT_NE(m_panel->getBox(KivGmLayer::Box(box)), nullptr) << box;
        EXPECT_EQ(m_panel->getBox(KivGmLayer::Box(box))->getText(), defaults[size_t(box)]);
    }
    for (int i = 0; i < KivGmLayer::kTimeBoxCount; ++i) {
        ASSERT_NE(m_panel->getTimeBox(i), nullptr);
        // The tag carries the box's place in the date, 0 for the year up to 5 for the second.
        EXPECT_EQ(m_panel->getTimeBox(i)->getTag(), i);
    }
}

// Text that is not a number, such as "ten", counts as 0 and so adds nothing. Both totals are
// compared in each row, so an amount that lands in the wrong currency fails too.
TEST_F(KivGmLayerTest, CoinsAndDiamondsOfZeroOrLessAddNothing) {
    struct Case {
        KivGmLayer::Box box;
        const char* text;
        int coins;
        int diamonds;
    };
    const Case cases[] = {
        {KivGmLayer::BoxCoin, "0", 0, 0},        {KivGmLayer::BoxCoin, "-5", 0, 0},
        {KivGmLayer::BoxCoin, "250", 250, 0},    {KivGmLayer::BoxDiamond, "0", 0, 0},
        {KivGmLayer::BoxDiamond, "-1", 0, 0},    {KivGmLayer::BoxDiamond, "7", 0, 7},
        {KivGmLayer::BoxCoin, "ten", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        // A fresh box for each row keeps amounts from adding up. The panel stays open meanwhile,
        // so its handlers must fetch the current instance at each press and not hold on to an old
        // one.
        BItemBox::deleteInstance();
        BItemBox::createInstance();
        type(c.box, c.text);
        if (c.box == KivGmLayer::BoxCoin)
            m_panel->onAddCoin(nullptr, 0);
        else
            m_panel->onAddDiamond(nullptr, 0);
        EXPECT_EQ(BItemBox::getInstance()->getCoin(), c.coins);
        EXPECT_EQ(BItemBox::getInstance()->getDiamond(), c.diamonds);
    }
}

TEST_F(KivGmLayerTest, FameIsAddedOnlyWhenPositive) {
    // The fixture does not create this singleton, so the test makes it and deletes it itself.
    HeroDataCenter* hero = HeroDataCenter::createInstance();
    // A negative value would wrap round to billions in the unsigned addition.
    for (const char* text : {"-500", "0", "500"}) {
        type(KivGmLayer::BoxFame, text);
        m_panel->onAddFame(nullptr, 0);
    }
    // One hero takes all three inputs. Had -500 been added, the later 500 would have brought the
    // sum back to 0.
    EXPECT_EQ(hero->getHeroFame(), 500);
    HeroDataCenter::deleteInstance();
}

// Month, day, hour and second are each checked against a fixed range, with day 0 and hour 24 just
// outside. A day up to 31 passes even in a shorter month and rolls over. Years are limited too:
// 2031 and 1969 are both refused.
TEST_F(KivGmLayerTest, TheInternetTimeTakesRolledOverDaysAndRefusesBadOnesWithZeros) {
    struct Case {
        std::vector<std::string> boxes;
        bool accepted;
        int month;  // 1 to 12, of the time set
        int day;
    };
    const Case cases[] = {
        {{"2024", "3", "5", "10", "20", "30"}, true, 3, 5},
        // April has 30 days: the 31st is the 1st of May.
        {{"2024", "4", "31", "12", "0", "0"}, true, 5, 1},
        {{"2024", "13", "1", "0", "0", "0"}, false, 0, 0},
        {{"2024", "0", "1", "0", "0", "0"}, false, 0, 0},
        {{"2024", "5", "0", "0", "0", "0"}, false, 0, 0},
        {{"2024", "5", "1", "24", "0", "0"}, false, 0, 0},
        {{"2024", "5", "1", "0", "0", "60"}, false, 0, 0},
        {{"2031", "1", "1", "0", "0", "0"}, false, 0, 0},
        // Before 1970 the seconds would wrap round to a far future.
        {{"1969", "12", "31", "0", "0", "0"}, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boxes[0] + "-" + c.boxes[1] + "-" + c.boxes[2]);
        // A small known start value for each row, so that a refused time can be told from an
        // accepted one, which would be far larger.
        User::getInstance()->setTestInternetTime(1000);
        setTime(c.boxes);
        m_panel->onSetInternetTime(nullptr, 0);
        if (!c.accepted) {
            EXPECT_EQ(timeBoxes(), std::vector<std::string>(6, "00"));
            // A bound and not an exact 1000, which leaves room for a clock that runs on from the
            // value set.
            EXPECT_LT(User::getInstance()->getInternetTime(), 2000u) << "unchanged";
            continue;
        }
        const time_t now = static_cast<time_t>(User::getInstance()->getInternetTime());
        struct tm local = {};
        localtime_r(&now, &local);
        // tm_mon counts from 0, while the boxes and the table count from 1.
        EXPECT_EQ(local.tm_mon + 1, c.month);
        EXPECT_EQ(local.tm_mday, c.day);
        // An accepted time leaves the typed text alone: the boxes still say 4 and 31 although the
        // clock now stands at the 1st of May.
        EXPECT_EQ(timeBoxes(), c.boxes);
    }
}

// From step 10 the search goes through 11, both without a level, to 12 with level 102. Level 101
// then counts as cleared, while 102, 103 and 104 do not. The rows share one level story, so a jump
// also has to take back what an earlier one marked.
TEST_F(KivGmLayerTest, AStoryJumpSetsTheStepAndMarksTheCommonLevelsBeforeItsLevelCleared) {
    struct Case {
        const char* story;
        unsigned level;  // the level the jump lands on; 0 when none is found
    };
    const Case cases[] = {
        {"12", 102},
        // A step without level follows the next steps to the first with one.
        {"10", 102},
        // A loop or a missing row ends the search: no level, every common level not cleared.
        {"30", 0},
        {"40", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        ox::EventLog::clear();
        type(KivGmLayer::BoxStoryId, c.story);
        m_panel->onJumpToStory(nullptr, 0);
        // The step is the one typed, even when the level came from a later one: jumping to 10
        // gives story 10, not 12.
        EXPECT_EQ(StoryManager::currentStoryId(), unsigned(std::stoul(c.story)));
        LevelStory* common = LevelManager::getInstance()->getCommonLevelStory();
        // With c.level at 0 no unsigned level is smaller, so the same comparison expects all four
        // to be uncleared.
        for (unsigned level : {101u, 102u, 103u, 104u})
            EXPECT_EQ(common->getConditionState(level, 0), level < c.level) << level;
    }

    // Story 0 jumps nowhere.
    LevelManager::getInstance()->getCommonLevelStory()->setConditionState(101, 0, true);
    // The last row left all four levels uncleared, so 101 was marked by hand just before. If the
    // jump to 0 did run, it would wipe that mark or move the story away from 40.
    type(KivGmLayer::BoxStoryId, "0");
    m_panel->onJumpToStory(nullptr, 0);
    EXPECT_EQ(StoryManager::currentStoryId(), 40u);
    EXPECT_TRUE(LevelManager::getInstance()->getCommonLevelStory()->getConditionState(101, 0));
}

}  // namespace
