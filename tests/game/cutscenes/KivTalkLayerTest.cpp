/*
 * Drives the talk box the way a script does: a talk command is parsed from key-value pairs and
 * started, which fills the one layer standing in the scene. The tests then tap, press buttons or
 * let frames pass, and read the outcome from both sides, the layer's named children and the
 * command's end flag. Roles, duel rewards and guide pages come from small tables made for the
 * test. A button press closes the box at once, but the command notices on its next update, so that
 * update has to come before its end is checked.
 */
#include "cutscenes/KivTalkLayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "RoleDb.h"
#include "battle/SingleOutManager.h"
#include "controls/ControlButton.h"
#include "cutscenes/CutscenesTalk.h"
#include "game/cutscenes/StoryScreenTestSupport.h"
#include "kiv/KivColorTextCtrl.h"
#include "label/LabelTTF.h"
#include "playGuide/KivPlayGuideLayer.h"
#include "playGuide/PlayGuideManager.h"
#include "scene/Scene.h"
#include "sprite/Sprite.h"

namespace {

// Role 2002 has a portrait and a duel row, whose '70004#5' is the source of the reward count 5.
// Role 2003 has the one-byte portrait name '-', which counts as none, and no duel. Tests needing a
// role that does not exist use 9999.
const char* const kTalkSql =
    "CREATE TABLE role(id INTEGER, name TEXT, small_icon TEXT, big_icon TEXT, armature TEXT,"
    " half_box_x INTEGER, half_box_y INTEGER, use_aabb INTEGER, armature_type INTEGER);"
    "INSERT INTO role VALUES(2002, 'Captain Vey', 's.png', 'icon/portrait.png', 'arm', 30, 60, 0, 0),"
    " (2003, 'Scout Pim', 's.png', '-', 'arm', 30, 60, 0, 0);"
    "CREATE TABLE single_out(npcId INTEGER, levelId INTEGER, npc_mapid TEXT, itemId TEXT, mapId INTEGER,"
    " mapIndex INTEGER);"
    "INSERT INTO single_out VALUES(2002, 101, '1000#2', '70004#5', 1000, 9);"
    "CREATE TABLE play_guide (id INTEGER, title TEXT, page TEXT);"
    "INSERT INTO play_guide VALUES (12, 'Twelve', 'a.png');";

using Keys = CutscenesProperties;

class KivTalkLayerTest : public storytest::StoryFixture {
protected:
    void SetUp() override {
        storytest::StoryFixture::SetUp();
        package(kTalkSql);
        copyLayout("talk.kivi");
        copyLayout("play_guide.kivi");
        std::filesystem::create_directories(packagePath("icon"));
        // The copied file must carry the name given in the role row, or the portrait has nothing
        // to load.
        std::filesystem::copy_file(std::filesystem::path(ORVIX_PACKAGED_DIR) / "icon/role_2002_b.png",
                                   packagePath("icon/portrait.png"));
        RoleDb::createInstance();
        PlayGuideManager::createInstance();
        m_scene = runScene();
        m_talk = KivTalkLayer::layer();
        ASSERT_NE(m_talk, nullptr);
        m_scene->addChild(m_talk);
    }
    void TearDown() override {
        // Nothing in SetUp creates this manager, but a test may bring it to life through
        // getInstance. Deleting it here keeps a recorded duel win from reaching the next test.
        SingleOutManager::deleteInstance();
        PlayGuideManager::deleteInstance();
        RoleDb::deleteInstance();
        storytest::StoryFixture::TearDown();
    }

    // A talk command of the keys, started.
    CutscenesTalk& say(const Keys& keys) {
        // Starting a new line destroys the previous command, so a reference returned by an earlier
        // call is dangling from here on. The layer itself stays the same across lines.
        m_item = std::make_unique<CutscenesTalk>();
        m_item->parseProperties(keys);
        m_item->start();
        return *m_item;
    }
    ox::Node* member(const char* name) const { return m_talk->getChildByName(name); }
    bool shown(const char* name) const {
        ox::Node* node = member(name);
        // A child that does not exist counts as not shown.
        return node && node->isVisible();
    }
    std::string label(const char* name) const {
        auto* text = dynamic_cast<ox::LabelTTF*>(member(name));
        // "?" marks a missing or different child, which keeps it apart from a label that is really
        // empty.
        return text ? text->getString() : "?";
    }

    ox::Scene* m_scene = nullptr;
    KivTalkLayer* m_talk = nullptr;
    std::unique_ptr<CutscenesTalk> m_item;
};

TEST_F(KivTalkLayerTest, TheBoxStartsHiddenAndTypesOneCharacterEvery002Seconds) {
    EXPECT_FALSE(m_talk->isTalking());
    EXPECT_EQ(KivTalkLayer::getInstance(), m_talk);
    say({{"TalkerId", "2002"}, {"Text", "0123456789"}});
    EXPECT_TRUE(m_talk->isTalking());
    EXPECT_EQ(label("name"), "Captain Vey");
    auto* text = dynamic_cast<KivColorTextCtrl*>(member("text"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isStroke());
    EXPECT_EQ(text->getShowNodeCount(), 0);
    // Five characters at 0.02 s each fit in these 0.1 s. The next 8 frames bring the total to 14,
    // about 0.23 s, past the 0.2 s that ten characters need.
    frames(6);  // 0.1 s
    EXPECT_EQ(text->getShowNodeCount(), 5);
    EXPECT_TRUE(m_talk->isTyping());
    EXPECT_FALSE(shown("click_flag"));
    frames(8);
    EXPECT_FALSE(m_talk->isTyping());
    frames(2);
    EXPECT_TRUE(shown("click_flag")) << "all shown and no button: the tap marker";
    EXPECT_TRUE(shown("role_icon"));
    auto* portrait = dynamic_cast<ox::Sprite*>(member("role_icon"));
    EXPECT_GT(portrait->getTextureRect().size.width, 0) << "the portrait at its full size";
}

TEST_F(KivTalkLayerTest, WithoutButtonsTheFirstTapRevealsAndTheSecondEnds) {
    CutscenesTalk& line = say({{"TalkerId", "2002"}, {"Text", "A plain line."}});
    EXPECT_TRUE(m_talk->canStop());
    // No frame has passed, so the text is certainly still being typed and this tap can only reveal
    // it.
    line.touch();
    EXPECT_FALSE(m_talk->isTyping());
    EXPECT_FALSE(line.isEnd());
    EXPECT_TRUE(m_talk->isTalking());
    line.touch();
    EXPECT_TRUE(line.isEnd());
    EXPECT_FALSE(m_talk->isTalking());
}

TEST_F(KivTalkLayerTest, WithButtonsTapsDoNothingAndOnlyAButtonEnds) {
    // The second button has a function but the text "0", and stays hidden: the text decides
    // whether a button is offered.
    CutscenesTalk& line = say({{"TalkerId", "2003"},
                               {"Text", "Fight?"},
                               {"btn1_text", "Fight"},
                               {"btn1_func", "fight"},
                               {"btn2_text", "0"},
                               {"btn2_func", "singleout"},
                               {"btn3_text", "Leave"},
                               {"btn3_func", "cancel"}});
    EXPECT_TRUE(shown("btn1"));
    EXPECT_FALSE(shown("btn2")) << "\"0\" offers no button";
    EXPECT_TRUE(shown("btn3"));
    EXPECT_FALSE(shown("role_icon")) << "a portrait name of one byte is none";
    auto* first = dynamic_cast<ox::ControlButton*>(member("btn1"));
    EXPECT_EQ(first->getTitleForState(ox::ControlState::Normal), "Fight");
    EXPECT_EQ(first->getTitleForState(ox::ControlState::Highlighted), "Fight");
    EXPECT_FALSE(m_talk->canStop());
    line.touch();
    line.update();
    EXPECT_TRUE(m_talk->isTyping()) << "a tap does not even reveal";
    EXPECT_FALSE(line.isEnd());
    frames(10);
    EXPECT_FALSE(shown("click_flag"));

    // The handler stops the talk and hides the box, yet the line ends only when its next update
    // sees the manual stop.
    m_talk->onBtn3(nullptr, 0);
    EXPECT_TRUE(m_talk->isManualStoped());
    EXPECT_FALSE(m_talk->isTalking());
    line.update();
    EXPECT_TRUE(line.isEnd());
}

TEST_F(KivTalkLayerTest, ButtonFunctionsEndTheLine) {
    struct Case {
        const char* function;
        bool guideOpens;
        bool logged;
    };
    // Whatever the function, the line must end, even for an unknown name. "explain#12" opens guide
    // 12, while "explain#" without a number is logged like an unknown function.
    const Case cases[] = {
        {"cancel", false, false},
        {"fight", false, false},  // no big-map character chosen: nothing to fight
        {"explain#12", true, false},
        {"explain#", false, true},
        {"dance", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        CutscenesTalk& line = say({{"TalkerId", "2003"}, {"btn1_text", "Go"}, {"btn1_func", c.function}});
        // Created after the line has started, so it captures what the button press logs.
        kivtest::Log log;
        m_talk->onBtn1(nullptr, 0);
        line.update();
        EXPECT_TRUE(line.isEnd());
        EXPECT_FALSE(m_talk->isTalking());
        KivPlayGuideLayer* guide = nullptr;
        for (ox::Node* child : m_scene->getChildren())
            if (auto* viewer = dynamic_cast<KivPlayGuideLayer*>(child))
                guide = viewer;
        EXPECT_EQ(guide != nullptr, c.guideOpens);
        if (guide) {
            EXPECT_EQ(guide->getGuideId(), 12u);
            // The viewer is a child of the shared scene; left there, the next case would find it
            // and take it for its own.
            guide->removeFromParent();
        }
        EXPECT_EQ(log.matching(std::regex("^KivTalkLayer: unknown button function")).size(), c.logged ? 1u : 0u);
    }
}

TEST_F(KivTalkLayerTest, TheNameIsTheLinesFromTwoBytesElseTheRoles) {
    struct Case {
        const char* talker;
        const char* name;
        const char* shown;
    };
    // The limit is counted in bytes: "V" is too short and falls back to the role's name, "Vi" is
    // taken. An unknown role gives an empty name unless the line brings its own.
    const Case cases[] = {
        {"2002", "", "Captain Vey"},
        {"2002", "V", "Captain Vey"},
        {"2002", "Vi", "Vi"},
        {"9999", "", ""},
        {"9999", "Ghost", "Ghost"},
    };
    for (const Case& c : cases) {
        say({{"TalkerId", c.talker}, {"TalkerName", c.name}, {"Text", "Hello"}});
        EXPECT_EQ(label("name"), c.shown) << c.talker << " " << c.name;
    }
    say({{"TalkerId", "9999"}});
    EXPECT_FALSE(shown("role_icon")) << "no role row: no portrait";
}

TEST_F(KivTalkLayerTest, AnUnbeatenDuelShowsItsRewardWhenTheLineHasButtons) {
    // Three conditions are taken away in turn: with a button and no win the reward shows, without
    // buttons it hides, and after one win it stays hidden although the button is back.
    say({{"TalkerId", "2002"}, {"Text", "Duel?"}, {"btn1_text", "Duel"}, {"btn1_func", "singleout"}});
    EXPECT_TRUE(shown("talk_item"));
    EXPECT_EQ(label("count"), "5");
    say({{"TalkerId", "2002"}, {"Text", "No buttons."}});
    EXPECT_FALSE(shown("talk_item"));
    SingleOutManager::getInstance()->addSingleOutWinCount(2002);
    say({{"TalkerId", "2002"}, {"Text", "Again?"}, {"btn1_text", "Duel"}, {"btn1_func", "singleout"}});
    EXPECT_FALSE(shown("talk_item")) << "beaten once: no reward";
}

TEST_F(KivTalkLayerTest, ForceEndRevealsAndHidesTheBox) {
    // The line has a button, which would block a tap; a forced end goes through regardless.
    CutscenesTalk& line = say({{"TalkerId", "2002"}, {"Text", "Cut short"}, {"btn1_text", "A"}});
    line.forceEnd();
    EXPECT_TRUE(line.isEnd());
    EXPECT_FALSE(m_talk->isTalking());
    EXPECT_FALSE(m_talk->isTyping());
}

TEST(TalkInfoTest, LongScriptValuesAreCutOnACharacterBoundary) {
    std::string longText;
    for (int i = 0; i < 400; ++i)
        longText += "\xC3\xA9";  // two bytes each
    std::string longName;
    for (int i = 0; i < 40; ++i)
        longName += "\xE6\x97\xA5";  // three bytes each
    // Needs no layer or fixture, because parsing alone fills the talk info and the line is never
    // started.
    CutscenesTalk talk;
    talk.parseProperties({{"Text", longText},
                          {"TalkerName", longName},
                          {"btn1_text", longName},
                          {"btn2_text", "exactly15bytes!"},
                          {"btn3_func", longName}});
    const TalkInfo& info = talk.getTalkInfo();
    // A cut backs up to a whole character. For the text, 255 characters of two bytes make 510. The
    // name keeps 21 characters of three bytes, 63 in all, and a button text 5, which is 15.
    EXPECT_EQ(std::string(info.text), longText.substr(0, 510));
    EXPECT_EQ(std::string(info.talkerName), longName.substr(0, 63));
    EXPECT_EQ(std::string(info.btn1Text), longName.substr(0, 15));
    // Exactly 15 bytes still fit, so nothing is cut.
    EXPECT_EQ(std::string(info.btn2Text), "exactly15bytes!");
    // Ten characters of three bytes; an eleventh would take it to 33 bytes.
    EXPECT_EQ(std::string(info.btn3Func), longName.substr(0, 30));
    // Without a TalkerId key the id is 0.
    EXPECT_EQ(info.talkerId, 0);
}

}  // namespace
