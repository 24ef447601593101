/*
 * Plays small comics through the comic manager and checks what reaches the screen, the host events
 * and the sound log. A test calls showComic and runs one frame, after which the comic's scene is
 * the running one; frames then run until the base scene is back, which is how the end is
 * recognised. The fixture writes the comics into a test package and installs a host backend that
 * records the analytics events. The last test needs none of this and reads a comic file straight
 * into its record.
 */
#include "comic/KivComicScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BGMManager.h"
#include "armature/Armature.h"
#include "audio/AudioEngine.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "comic/ComicManager.h"
#include "event/Touch.h"
#include "event/TouchDispatcher.h"
#include "game/cutscenes/StoryScreenTestSupport.h"
#include "label/LabelTTF.h"
#include "misc/ProgressTimer.h"
#include "platform/HostCall.h"
#include "scene/Scene.h"

namespace {

using Texts = std::vector<std::string>;
// Host class under which both scripted methods are defined; a call is matched by class, method
// name and signature.
constexpr const char* kHost = "com/brindlework/orvix/Orvix";

// Two parts of the demo's armature: a page of one item, a page of three under the same music, then a part
// with music of its own.
const char* const kComic = R"(<comic id="1">
    <a armature="comic_dawn">
        <b music="m1.mp3" page_time="1.5"><c animation="sunrise" sound="s1.mp3"/></b>
        <b music="m1.mp3" page_time="2">
            <c animation="village" sound="s2.mp3"/>
            <c animation="sunrise" sound="s3.mp3"/>
            <c animation="village" sound="s4.mp3"/>
        </b>
    </a>
    <a armature="comic_dawn">
        <b music="m2.mp3"><c animation="sunrise" sound="s5.mp3"/></b>
    </a>
</comic>)";

// Owns the managers and the host backend for one test. The base scene is the one that runs
// whenever no comic does, and both the player lookup and the end check depend on it.
class KivComicSceneTest : public storytest::StoryFixture {
protected:
    void SetUp() override {
        storytest::StoryFixture::SetUp();
        package("CREATE TABLE game_config(key TEXT, value TEXT);");
        copyLayout("comic.kivi");
        std::filesystem::create_directories(packagePath("comic"));
        for (const char* file : {"comic_dawn.ExportJson", "comic_dawn.xml", "comic_dawn.png"})
            std::filesystem::copy_file(std::filesystem::path(ORVIX_PACKAGED_DIR) / "comic" / file,
                                       packagePath(std::string("comic/") + file));
        gametest::writeText(packagePath("comic/comic_1.xml"), kComic);
        // Long enough for the holds: twelve items.
        std::string longComic = "<comic id=\"2\"><a armature=\"comic_dawn\"><b music=\"m1.mp3\">";
        // These items have no sound and the page no time of its own; their number alone keeps the
        // comic running through the hold test.
        for (int i = 0; i < 12; ++i)
            longComic += "<c animation=\"sunrise\"/>";
        gametest::writeText(packagePath("comic/comic_2.xml"), longComic + "</b></a></comic>");

        m_host = std::make_shared<ox::ScriptedHostBackend>();
        m_host->define(kHost, "isMusicEnabled", "()Z",
                       [](const std::vector<ox::HostValue>&) { return ox::HostValue::boolean(true); });
        // Flattens an event into one string, the name followed by key=value pairs, for example
        // "begin_comic comicId=1". Keys and values come as two parallel arrays, so both must have
        // the same length.
        m_host->define(kHost, "MobclickAgentEvents", "(Ljava/lang/String;[Ljava/lang/String;[Ljava/lang/String;)V",
                       [this](const std::vector<ox::HostValue>& args) {
                           std::string event = args[0].s;
                           for (size_t i = 0; i < args[1].array.size(); ++i)
                               event += " " + args[1].array[i] + "=" + args[2].array[i];
                           m_events.push_back(event);
                           return ox::HostValue();
                       });
        // Installed before the music manager is created, so that the manager finds music enabled
        // from the start.
        ox::HostCall::setBackend(m_host);
        ox::AudioEngine::end();
        BGMManager::createInstance();
        m_base = runScene();
        m_comics = ComicManager::createInstance();
        // Cleared last, so that lines logged during the set-up do not count in the tests.
        ox::EventLog::clear();
    }
    void TearDown() override {
        ComicManager::deleteInstance();
        BGMManager::deleteInstance();
        // The event handler holds a pointer to this fixture, so the backend has to be taken out
        // before the fixture is destroyed.
        ox::HostCall::setBackend(nullptr);
        ox::EventLog::clear();
        storytest::StoryFixture::TearDown();
    }

    // Null while the base scene or any scene without a comic as its first child is running. The
    // pointer must not be used after the comic has ended.
    KivComicScene* player() const {
        ox::Scene* running = ox::Director::getInstance()->getRunningScene();
        if (!running || running->getChildren().empty())
            return nullptr;
        return dynamic_cast<KivComicScene*>(running->getChildren().front());
    }
    // Frames until the comic's scene is gone, at most a minute's worth; the frames run.
    int playToTheEnd() {
        // 3600 frames are a minute at 60 frames a second. A frame runs before the check, so the
        // smallest result is 1, and -1 means that the comic never ended.
        for (int frame = 1; frame <= 3600; ++frame) {
            frames(1);
            if (ox::Director::getInstance()->getRunningScene() == m_base)
                return frame;
        }
        return -1;
    }
    // The touch is kept between calls, because the end must be sent for the same touch object as
    // the beginning. Call it with true first.
    void touch(bool down) {
        ox::TouchDispatcher* touches = ox::Director::getInstance()->getTouchDispatcher();
        if (down) {
            m_touch = ox::Touch::create(0, ox::Vec2(480, 320));
            touches->touchesBegan({m_touch.get()});
        } else {
            touches->touchesEnded({m_touch.get()});
        }
    }

    std::shared_ptr<ox::ScriptedHostBackend> m_host;
    ox::Scene* m_base = nullptr;
    ComicManager* m_comics = nullptr;
    Texts m_events;
    ox::RefPtr<ox::Touch> m_touch;
};

TEST_F(KivComicSceneTest, PartsPagesAndItemsPlayInOrderWithTheirMusicAndSounds) {
    m_comics->showComic(1);
    EXPECT_FALSE(m_comics->isComicEnd());
    // The scene pushed by showComic becomes the running one with the next frame; player() would
    // give null before it.
    frames(1);
    KivComicScene* comic = player();
    ASSERT_NE(comic, nullptr);
    ASSERT_NE(comic->getArmature(), nullptr);
    EXPECT_EQ(comic->getArmature()->getAnimation()->getCurrentMovementID(), "sunrise");
    EXPECT_GT(playToTheEnd(), 0);
    EXPECT_TRUE(m_comics->isComicEnd());

    EXPECT_EQ(m_events, (Texts{"begin_comic comicId=1", "end_comic comicId=1"}));
    EXPECT_EQ(ox::EventLog::texts("analytics"), (Texts{"setUserLevel 1"}));
    // The second page keeps the first one's music; the third has its own.
    Texts music;
    // Keeps only lines that begin with "play ", so other music lines in the log do not matter
    // here.
    for (const std::string& text : ox::EventLog::texts("music"))
        if (text.rfind("play ", 0) == 0)
            music.push_back(text);
    EXPECT_EQ(music, (Texts{"play music/m1.mp3 loop", "play music/m2.mp3 loop"}));
    // A page's first item plays its sound once, the later ones as the loop sound, each stopping the one before;
    // the loop sound stops with the comic.
    EXPECT_EQ(ox::EventLog::texts("sound"),
              (Texts{"play sound/s1.mp3 id=1", "play sound/s2.mp3 id=2", "play sound/s3.mp3 id=3 loop", "stop id=3",
                     "play sound/s4.mp3 id=4 loop", "play sound/s5.mp3 id=5", "stop id=4"}));
}

TEST_F(KivComicSceneTest, HoldingTheArmedSkipForThreeSecondsEndsTheComic) {
    m_comics->showComic(2);
    frames(1);
    KivComicScene* comic = player();
    ASSERT_NE(comic, nullptr);
    auto* count = dynamic_cast<ox::LabelTTF*>(comic->getChildByName("second_count"));
    ASSERT_NE(count, nullptr);

    touch(true);  // not armed yet: no countdown
    frames(30);
    // Half a second of touching leaves the held time at 0, because the skip counts only once it is
    // armed.
    EXPECT_FLOAT_EQ(comic->getSkip().getHeldTime(), 0);
    touch(false);

    // Arms the skip: the tip appears and the screen button is hidden.
    comic->onScreen(nullptr, 0);
    EXPECT_TRUE(comic->getSkip().isArmed());
    EXPECT_TRUE(comic->getChildByName("skip_tip")->isVisible());
    EXPECT_FALSE(comic->getChildByName("screen_btn")->isVisible());
    touch(true);
    frames(174);  // 2.9 s
    EXPECT_NEAR(comic->getSkip().getHeldTime(), 2.9f, 0.02f);
    EXPECT_TRUE(comic->getChildByName("circle_node")->isVisible());
    EXPECT_LT(comic->getSkip().getCountdown(), 3);
    // 2.9 of 3 seconds fill the ring to about 96.7%.
    EXPECT_GT(comic->getSkip().getRing()->getPercentage(), 90);
    touch(false);
    // A release before three seconds resets the countdown, the label, the held time and the ring,
    // but leaves the comic playing.
    EXPECT_EQ(comic->getSkip().getCountdown(), 3);
    EXPECT_EQ(count->getString(), "3");
    EXPECT_FLOAT_EQ(comic->getSkip().getHeldTime(), 0);
    EXPECT_FLOAT_EQ(comic->getSkip().getRing()->getPercentage(), 0);
    EXPECT_FALSE(comic->getChildByName("circle_node")->isVisible());
    EXPECT_EQ(player(), comic) << "released before 3 s: still playing";

    touch(true);
    int frame = playToTheEnd();
    // Three seconds are 180 frames, with two to spare. Had the first hold's 2.9 s been kept, the
    // comic would end after about 6 frames.
    EXPECT_GE(frame, 180);
    EXPECT_LE(frame, 182);
    EXPECT_TRUE(m_comics->isComicEnd());
    // A skipped comic reports skip_comic in place of end_comic.
    EXPECT_EQ(m_events, (Texts{"begin_comic comicId=2", "skip_comic comicId=2"}));
    EXPECT_TRUE(ox::EventLog::texts("analytics").empty()) << "only comic 1 reports the user level";
}

TEST_F(KivComicSceneTest, AComicWithNothingToPlayPushesNothingAndEnds) {
    gametest::writeText(packagePath("comic/comic_20.xml"), "not xml <<");
    gametest::writeText(packagePath("comic/comic_21.xml"), "<comic id=\"21\"/>");
    gametest::writeText(packagePath("comic/comic_22.xml"), "<comic id=\"22\"><a armature=\"comic_dawn\"/></comic>");
    gametest::writeText(packagePath("comic/comic_23.xml"),
                        "<comic id=\"23\"><a armature=\"comic_dawn\"><b music=\"m1.mp3\"/></a></comic>");
    // One id for each way to have nothing to play: no file, text that is not XML, no parts, a part
    // without pages, and a page without items.
    for (unsigned id : {19u, 20u, 21u, 22u, 23u}) {
        SCOPED_TRACE(id);
        // Made anew for each id, so that exactly one error is expected per comic and not a running
        // sum.
        kivtest::Log log;
        m_comics->showComic(id);
        frames(1);
        EXPECT_TRUE(m_comics->isComicEnd());
        EXPECT_EQ(ox::Director::getInstance()->getRunningScene(), m_base);
        EXPECT_EQ(log.errors.size(), 1u);
    }
    // Not even begin_comic is reported for these.
    EXPECT_TRUE(m_events.empty());
}

// Needs only the package folder: the loader is called without a scene, a host or a manager.
class ComicDbTest : public gametest::PackageFixture {};

TEST_F(ComicDbTest, OnlyTheNestingAndTheAttributesCount) {
    gametest::writeText(packagePath("comic/comic_7.xml"), kComic);
    ComicDbInfo info;
    // The id goes in as the number of the file to read and comes out as the root's id attribute:
    // comic_7.xml holds id 1.
    info.comicId = 7;
    EXPECT_TRUE(ComicDb::loadComicDbInfo(info));
    EXPECT_EQ(info.comicId, 1u) << "the root's id";
    ASSERT_EQ(info.armatures.size(), 2u);
    EXPECT_EQ(info.armatures[0].armature, "comic_dawn");
    ASSERT_EQ(info.armatures[0].pages.size(), 2u);
    EXPECT_EQ(info.armatures[0].pages[1].music, "m1.mp3");
    EXPECT_FLOAT_EQ(info.armatures[0].pages[1].pageTime, 2);
    ASSERT_EQ(info.armatures[0].pages[1].items.size(), 3u);
    EXPECT_EQ(info.armatures[0].pages[1].items[2].animation, "village");
    EXPECT_EQ(info.armatures[0].pages[1].items[2].sound, "s4.mp3");
    // This page has no page_time, which is read as 0.
    EXPECT_FLOAT_EQ(info.armatures[1].pages[0].pageTime, 0);
    EXPECT_TRUE(info.hasItems());

    ComicDbInfo missing;
    missing.comicId = 8;
    // No comic_8.xml is written, yet the load returns true with an empty record. A caller has to
    // ask hasItems to learn whether there is anything to play.
    EXPECT_TRUE(ComicDb::loadComicDbInfo(missing));
    EXPECT_TRUE(missing.armatures.empty());
    EXPECT_FALSE(missing.hasItems());
}

}  // namespace
