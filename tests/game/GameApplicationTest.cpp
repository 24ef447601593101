/*
 * Drives the application through the entry points the host calls: start, surface change, touches,
 * keys, pause, resume and shutdown. The launch, teardown, background and foreground steps are read
 * back from the event log by category, so the tests can compare whole sequences. The log, the host
 * backend and the recorded analytics calls are shared by the process, which is why the fixture and
 * several tests clear them. Tests that look at one phase start the application first, clear the
 * log and only then trigger that phase.
 */
#include "GameApplication.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BGMManager.h"
#include "CloudStorageWrapper.h"
#include "GameKitWrapper.h"
#include "GameTestSupport.h"
#include "IAPWrapper.h"
#include "PushWrapper.h"
#include "ShareWrapper.h"
#include "VideoAdWrapper.h"
#include "analytics/MobClickCpp.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "event/NotificationCenter.h"
#include "event/Touch.h"
#include "event/TouchDispatcher.h"
#include "jni/NativeEntry.h"
#include "kiv/KivBeginningScene.h"
#include "layout/NodeLoaderLibrary.h"
#include "platform/GLView.h"
#include "platform/HostCall.h"
#include "render/DrawPrimitives.h"
#include "render/ShaderCache.h"
#include "scene/Scene.h"
#include "sprite/TextureCache.h"

namespace {

constexpr const char* kHost = "com/brindlework/orvix/Orvix";

// The expected design size has the aspect ratio of the frame in each row. 800 x 480 is scaled to a
// height of 640, so the width is 640 * 800 / 480 = 1066.667; 1024 x 768 is scaled to a width of
// 960, so the height is 720; 1280 x 720 is scaled to a width of 1136, so the height is 639. The
// 854 x 480 row comes out at 1138.667, so 1136 is no upper limit for the width.
TEST(GameApplicationDesignSize, KeepsTheAspectWithinTheBounds) {
    struct Case {
        float w, h;
        float designW, designH;
    } cases[] = {
        {800, 480, 1066.667f, 640}, {960, 640, 960, 640},    {1024, 768, 960, 720},
        {1280, 720, 1136, 639},     {2560, 1600, 1136, 710}, {2048, 1536, 960, 720},
        {854, 480, 1138.667f, 640}, {1920, 1080, 1136, 639},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        ox::GLView::sharedView()->setFrameSize(c.w, c.h);
        {
            // The inner block ends the application's life before the director and the view it was
            // given are purged.
            GameApplication app;
            app.resetResolution();
            EXPECT_EQ(ox::Director::getInstance()->getOpenGLView(), ox::GLView::sharedView());
            const ox::Size& design = ox::GLView::sharedView()->getDesignResolutionSize();
            // The table holds rounded decimals such as 1066.667, so the comparison allows a
            // hundredth of a point.
            EXPECT_NEAR(design.width, c.designW, 0.01);
            EXPECT_NEAR(design.height, c.designH, 0.01);
            EXPECT_EQ(ox::GLView::sharedView()->getResolutionPolicy(), ox::ResolutionPolicy::ShowAll);
        }
        // The next row must set its frame size on a new view, without the design size of this row.
        ox::Director::purgeDirector();
        ox::GLView::purgeSharedView();
    }
}

// The application started through the host's entry point, with the packaged demo content.
// Watches the touches and back keys that reach the game, as a screen over the launch scene would.
class InputWatcher final : public ox::TargetedTouchDelegate, public ox::KeypadDelegate {
public:
    // note() returns true for each touch, and that becomes the answer to the dispatcher here. The
    // other phases drop the result.
    bool onTouchBegan(ox::Touch* t) override { return note("began", t); }
    void onTouchMoved(ox::Touch* t) override { note("moved", t); }
    void onTouchEnded(ox::Touch* t) override { note("ended", t); }
    void onTouchCancelled(ox::Touch* t) override { note("cancelled", t); }
    void keyBackClicked() override { seen.push_back("back"); }

    std::vector<std::string> seen;

private:
    bool note(const char* phase, ox::Touch* t) {
        char line[96];
        // %g prints whole coordinates without decimals, so a touch at 100.0, 600.0 reads "began 3
        // 100,600". The buffer length bounds the write, and a longer line would be cut.
        std::snprintf(line, sizeof line, "%s %d %g,%g", phase, t->getID(), t->getLocation().x,
                      t->getLocation().y);
        seen.push_back(line);
        return true;
    }
};

class GameApplicationTest : public gametest::PackageFixture {
protected:
    // Clearing comes after the base set-up, so whatever that step records does not show up in the
    // sequences compared later.
    void SetUp() override {
        gametest::PackageFixture::SetUp();
        ox::FileUtils::getInstance()->setResourceRoot(ORVIX_PACKAGED_DIR);
        ox::EventLog::clear();
        umeng::MobClickCpp::clearRecordedCalls();
    }

    void TearDown() override {
        // Runs after every test, also those that have shut the application down themselves, so
        // nativeShutdown() must accept being called with nothing running. The host backend is
        // taken away only afterwards, because the shutdown steps may still call the host.
        native::nativeShutdown();
        ox::HostCall::setBackend(nullptr);
        ox::EventLog::clear();
        gametest::PackageFixture::TearDown();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i)
            ox::Director::getInstance()->mainLoop();
    }

    // Scripts the host's answer to isMusicEnabled; "()Z" is the JNI signature of a method without
    // arguments that returns a boolean. The flag is captured by value because the backend keeps
    // the lambda after this method has returned. The tests call it before nativeInit, so the
    // answer is in place for the whole run.
    void setMusicEnabled(bool enabled) {
        auto host = std::make_shared<ox::ScriptedHostBackend>();
        host->define(kHost, "isMusicEnabled", "()Z", [enabled](const std::vector<ox::HostValue>&) {
            return ox::HostValue::boolean(enabled);
        });
        ox::HostCall::setBackend(host);
    }
};

TEST_F(GameApplicationTest, LaunchRunsItsStepsInOrderAndShowsTheLaunchScene) {
    native::nativeInit(800, 480);
    // VideoAdWrapper is expected twice, once before the authentication and once after PushWrapper.
    // The comparison covers the whole vector, so an added, missing or moved step fails it, and a
    // new launch step needs its entry here.
    const std::vector<std::string> expected = {
        "resetResolution",
        "setAnimationInterval",
        "setProjection2D",
        "IAPWrapper",
        "GameKitWrapper",
        "ShareWrapper",
        "VideoAdWrapper",
        "GameKitWrapper::authenticate",
        "BGMManager",
        "PushWrapper",
        "VideoAdWrapper",
        "CloudStorageWrapper",
        "registerLayoutLoaders",
        "seedRandom",
        "loginPlatform",
        "UmengWrapper::init",
        "UmengWrapper::updateConfig",
        "runWithScene KivBeginningScene",
    };
    EXPECT_EQ(ox::EventLog::texts("launch"), expected);

    ox::Director* director = ox::Director::getInstance();
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    EXPECT_TRUE(director->isProjection2D());
    EXPECT_NE(IAPWrapper::getInstance(), nullptr);
    EXPECT_NE(GameKitWrapper::getInstance(), nullptr);
    EXPECT_NE(ShareWrapper::getInstance(), nullptr);
    EXPECT_NE(VideoAdWrapper::getInstance(), nullptr);
    EXPECT_NE(BGMManager::getInstance(), nullptr);
    EXPECT_NE(PushWrapper::getInstance(), nullptr);
    EXPECT_NE(CloudStorageWrapper::getInstance(), nullptr);
    EXPECT_TRUE(ox::NodeLoaderLibrary::getInstance()->hasNodeLoader("KivBeginningScene"));
    EXPECT_TRUE(umeng::MobClickCpp::isStarted());
    EXPECT_EQ(umeng::MobClickCpp::getChannel(), "wimble");
    EXPECT_EQ(umeng::MobClickCpp::getAppKey().size(), 24u);

    // The scene is looked up after one pass of the main loop, and the ASSERT lines stop the test
    // before a null scene or an empty child list is used.
    frames(1);
    ox::Scene* scene = director->getRunningScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    // Built by the registered loader from "beginning.kivi".
    auto* beginning = dynamic_cast<KivBeginningScene*>(scene->getChildren()[0]);
    ASSERT_NE(beginning, nullptr);
    EXPECT_GT(beginning->getChildrenCount(), 0u);
    // The first frame has already been counted, so the check is on the difference: two frames, two
    // ticks.
    unsigned long long ticks = umeng::MobClickCpp::getMainloopTicks();
    frames(2);
    EXPECT_EQ(umeng::MobClickCpp::getMainloopTicks(), ticks + 2);
}

TEST_F(GameApplicationTest, TeardownRunsInOrderAndDeletesTheBridges) {
    native::nativeInit(960, 640);
    // Drops the launch entries, so the "music" category below can only hold what the shutdown
    // adds.
    ox::EventLog::clear();
    native::nativeShutdown();
    // The order is not the launch order reversed: the configuration rows go first and the layout
    // loaders last, and VideoAdWrapper again appears twice.
    const std::vector<std::string> expected = {
        "GameConfigDb::purge", "VideoAdWrapper",    "PushWrapper",        "IAPWrapper",
        "GameKitWrapper",      "ShareWrapper",      "BGMManager",         "VideoAdWrapper",
        "CloudStorageWrapper", "purgeArmatureData", "purgeLayoutLoaders",
    };
    EXPECT_EQ(ox::EventLog::texts("teardown"), expected);
    // The music facade stops the music and shuts the audio engine down.
    EXPECT_EQ(ox::EventLog::texts("music"), (std::vector<std::string>{"stop", "end"}));
    EXPECT_EQ(IAPWrapper::getInstance(), nullptr);
    EXPECT_EQ(GameKitWrapper::getInstance(), nullptr);
    EXPECT_EQ(ShareWrapper::getInstance(), nullptr);
    EXPECT_EQ(VideoAdWrapper::getInstance(), nullptr);
    EXPECT_EQ(BGMManager::getInstance(), nullptr);
    EXPECT_EQ(PushWrapper::getInstance(), nullptr);
    EXPECT_EQ(CloudStorageWrapper::getInstance(), nullptr);
    EXPECT_FALSE(ox::NodeLoaderLibrary::getInstance()->hasNodeLoader("KivBeginningScene"));
    EXPECT_EQ(ox::Application::sharedApplication(), nullptr);
}

TEST_F(GameApplicationTest, SecondRendererInitialisationOnlyRebuildsGraphicsState) {
    native::nativeInit(800, 480);
    frames(1);
    ox::Application* app = ox::Application::sharedApplication();
    ox::Scene* scene = ox::Director::getInstance()->getRunningScene();
    // Both sizes are copied, not bound as references, so they still hold the old values when the
    // view is asked again after the second call.
    ox::Size design = ox::GLView::sharedView()->getDesignResolutionSize();
    ox::Size frame = ox::GLView::sharedView()->getFrameSize();
    // The counters may already stand above zero, so the checks below expect each to be exactly one
    // higher than the value read here.
    unsigned shaders = ox::ShaderCache::getInstance()->getReloadCount();
    unsigned textures = ox::TextureCache::getInstance()->getReloadCount();
    unsigned drawInits = ox::draw::initCount();
    size_t posted = ox::NotificationCenter::getInstance()->postedNames().size();
    ox::EventLog::clear();

    // The surface of 1920 x 1080 differs on purpose: frame and design size must both keep the
    // values of the first call, and the running scene must survive.
    native::nativeInit(1920, 1080);

    EXPECT_EQ(ox::Application::sharedApplication(), app);
    EXPECT_EQ(ox::GLView::sharedView()->getDesignResolutionSize(), design);
    EXPECT_EQ(ox::GLView::sharedView()->getFrameSize(), frame);
    EXPECT_EQ(ox::ShaderCache::getInstance()->getReloadCount(), shaders + 1);
    EXPECT_EQ(ox::TextureCache::getInstance()->getReloadCount(), textures + 1);
    EXPECT_EQ(ox::draw::initCount(), drawInits + 1);
    const auto& names = ox::NotificationCenter::getInstance()->postedNames();
    ASSERT_EQ(names.size(), posted + 1);
    EXPECT_EQ(names.back(), "event_come_to_foreground");
    EXPECT_TRUE(ox::EventLog::recorded().empty());  // no launch step, no bridge, no sound
    frames(1);
    EXPECT_EQ(ox::Director::getInstance()->getRunningScene(), scene);
}

TEST_F(GameApplicationTest, TouchesAndTheBackKeyReachTheGameInDesignPointsOfTheCurrentSurface) {
    // With a 960 x 640 frame the design size is the same, so only the y axis turns over: a touch
    // at pixel 100,40 arrives as 100,600, because 640 - 40 = 600.
    native::nativeInit(960, 640);
    InputWatcher watcher;
    ox::TouchDispatcher* touches = ox::Director::getInstance()->getTouchDispatcher();
    touches->addTargetedDelegate(&watcher, -1000, true);
    touches->addKeypadDelegate(&watcher);

    // Two fingers at once, each by its own id; frame pixels have their origin top left.
    native::nativeTouchDown(3, 100, 40);
    native::nativeTouchDown(8, 500, 600);
    native::nativeTouchMove(3, 120, 40);
    native::nativeTouchUp(8, 500, 600);
    native::nativeTouchCancel(3, 130, 40);
    native::nativeTouchUp(3, 130, 40);  // already gone
    // The surface turns twice as large: the same design point is now at twice the pixels.
    native::nativeOnSurfaceChanged(1920, 1280);
    EXPECT_EQ(ox::GLView::sharedView()->getFrameSize(), ox::Size(1920, 1280));
    EXPECT_EQ(ox::GLView::sharedView()->getDesignResolutionSize(), ox::Size(960, 640));
    // Pixels are halved before the flip: 200,80 becomes 100,40 from the top and so 100,600 in
    // design points, the same place as the first touch.
    native::nativeTouchDown(1, 200, 80);
    native::nativeTouchUp(1, 200, 80);
    EXPECT_TRUE(native::nativeKeyDown(native::kKeyCodeBack));
    EXPECT_FALSE(native::nativeKeyDown(82));  // the menu key stays the host's
    // The second nativeTouchUp for finger 3 leaves no entry, since its touch ended with the
    // cancel. The menu key leaves none either.
    EXPECT_EQ(watcher.seen, (std::vector<std::string>{"began 3 100,600", "began 8 500,40", "moved 3 120,600",
                                                      "ended 8 500,40", "cancelled 3 130,600",
                                                      "began 1 100,600", "ended 1 100,600", "back"}));
    // The watcher is a local object, while the dispatcher lives until TearDown(), so it has to be
    // taken out here. The checks above are EXPECTs, which carry on after a failure, so these lines
    // are reached either way.
    touches->removeDelegate(&watcher);
    touches->removeKeypadDelegate(&watcher);
}

TEST_F(GameApplicationTest, InputBeforeTheStartAndSurfacesWithoutSizeAreRefused) {
    // Captures the refusal messages. The five input and surface calls before nativeInit must not
    // add a line, since the whole log is compared below.
    gametest::LogCapture log;
    native::nativeTouchDown(0, 10, 10);
    native::nativeTouchCancel(0, 10, 10);
    native::nativeBackKey();
    EXPECT_FALSE(native::nativeKeyDown(native::kKeyCodeBack));
    native::nativeOnSurfaceChanged(800, 480);
    native::nativeInit(0, 640);
    // getInstanceIfExists() is used because getInstance() could create the very object whose
    // absence is checked.
    native::nativeInit(960, -1);
    // Nothing started, not even the engine's director.
    EXPECT_EQ(ox::Director::getInstanceIfExists(), nullptr);
    EXPECT_EQ(ox::Application::sharedApplication(), nullptr);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"nativeInit: refused a surface of 0 x 640",
                                                     "nativeInit: refused a surface of 960 x -1"}));

    // The earlier refusals must not block a proper start, and a later surface without size must
    // leave the 960 x 640 frame as it was.
    native::nativeInit(960, 640);
    native::nativeOnSurfaceChanged(0, 0);
    EXPECT_EQ(ox::GLView::sharedView()->getFrameSize(), ox::Size(960, 640));
    EXPECT_EQ(log.lines().back(), "nativeOnSurfaceChanged: refused a surface of 0 x 0");
}

TEST_F(GameApplicationTest, BackgroundAndForegroundStopTheLoopAndTheMusic) {
    // The music setting has to be on for this sequence; with it off, the "resume" entry at the end
    // would be missing.
    setMusicEnabled(true);
    native::nativeInit(960, 640);
    ox::EventLog::clear();

    native::nativeOnPause();
    EXPECT_EQ(ox::EventLog::texts("background"),
              (std::vector<std::string>{"stopAnimation", "pauseBackgroundMusic",
                                        "UmengWrapper::applicationDidEnterBackground"}));
    EXPECT_FALSE(ox::Director::getInstance()->isAnimating());
    EXPECT_TRUE(umeng::MobClickCpp::isInBackground());
    // isPausedByGame() tells the two kinds of pause apart. If going to the background set it,
    // coming back could not know whether to resume.
    EXPECT_FALSE(BGMManager::getInstance()->isPausedByGame());  // paused in the audio engine only

    native::nativeOnResume();
    EXPECT_EQ(ox::EventLog::texts("foreground"),
              (std::vector<std::string>{"startAnimation", "resumeBackgroundMusicFromDevice",
                                        "UmengWrapper::applicationWillEnterForeground"}));
    EXPECT_TRUE(ox::Director::getInstance()->isAnimating());
    EXPECT_FALSE(umeng::MobClickCpp::isInBackground());
    EXPECT_EQ(ox::EventLog::texts("music"), (std::vector<std::string>{"pause", "resume"}));
}

TEST_F(GameApplicationTest, MusicPausedByTheGameStaysPausedAfterTheForeground) {
    // Two "pause" entries come from the game's own pause and then the background. There is no
    // "resume" if the game paused the music or the setting is off; the last row shows that it does
    // come otherwise.
    struct Case {
        bool musicEnabled;
        bool pausedByGame;
        std::vector<std::string> music;
    } cases[] = {
        {true, true, {"pause", "pause"}},
        {false, false, {"pause"}},
        {true, false, {"pause", "resume"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("enabled ") + (c.musicEnabled ? "1" : "0") + " paused " +
                     (c.pausedByGame ? "1" : "0"));
        setMusicEnabled(c.musicEnabled);
        native::nativeInit(960, 640);
        ox::EventLog::clear();
        if (c.pausedByGame)
            BGMManager::getInstance()->pauseBackgroundMusic();
        native::nativeOnPause();
        native::nativeOnResume();
        EXPECT_EQ(ox::EventLog::texts("music"), c.music);
        // Without a shutdown in each round, the next nativeInit would find a running application
        // and only rebuild graphics state, with no new launch under the next row's setting.
        native::nativeShutdown();
    }
}

}  // namespace
