/*
 * Drives the game's life cycle from the platform's callbacks. Launch sets up the view, creates the
 * service singletons, registers the layout loaders and only then builds and runs the first scene;
 * the destructor releases those singletons and the shared engine data. Background and foreground
 * calls stop and restart the animation, the music and the session tracking. Nearly every action is
 * announced through step, which makes the event log a trace of the order.
 */
#include "GameApplication.h"

#include <algorithm>

#include "BGMManager.h"
#include "CloudStorageWrapper.h"
#include "GameConfigDb.h"
#include "GameKitWrapper.h"
#include "IAPWrapper.h"
#include "MyDevice.h"
#include "PushWrapper.h"
#include "ShareWrapper.h"
#include "UmengWrapper.h"
#include "VideoAdWrapper.h"
#include "armature/ArmatureDataManager.h"
#include "audio/AudioEngine.h"
#include "base/Clock.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "kiv/KivBeginningScene.h"
#include "kiv/KivLoaderFactory.h"
#include "kiv/KivRateUsLayer.h"
#include "layout/NodeLoaderLibrary.h"
#include "platform/GLView.h"

using namespace ox;

namespace {
// Called before the action it names, so if an action does not return, the last entry tells which
// one was running.
void step(const char* category, const char* name) {
    EventLog::emit(category, name);
}
}  // namespace

GameApplication::GameApplication() = default;

GameApplication::~GameApplication() {
    // The cache is dropped, not disabled: a configuration lookup made by a later teardown step
    // would read the table again.
    step("teardown", "GameConfigDb::purge");
    GameConfigDb::purge();
    step("teardown", "VideoAdWrapper");
    VideoAdWrapper::deleteInstance();
    step("teardown", "PushWrapper");
    PushWrapper::deleteInstance();
    step("teardown", "IAPWrapper");
    IAPWrapper::deleteInstance();
    step("teardown", "GameKitWrapper");
    GameKitWrapper::deleteInstance();
    step("teardown", "ShareWrapper");
    ShareWrapper::deleteInstance();
    step("teardown", "BGMManager");
    BGMManager::deleteInstance();
    // A second delete of the video bridge finds none.
    step("teardown", "VideoAdWrapper");
    VideoAdWrapper::deleteInstance();
    step("teardown", "CloudStorageWrapper");
    CloudStorageWrapper::deleteInstance();
    step("teardown", "purgeArmatureData");
    ArmatureDataManager::destroyInstance();
    step("teardown", "purgeLayoutLoaders");
    NodeLoaderLibrary::purgeSharedLibrary();
}

void GameApplication::resetResolution() {
    GLView* view = GLView::sharedView();
    Director::getInstance()->setOpenGLView(view);
    Size frame = view->getFrameSize();
    float w = frame.width, h = frame.height;
    float c = 1.0f;
    // The larger ratio brings both sides up to the minimum: 800 x 480 has ratios 1.2 and 1.333,
    // and 1.333 gives about 1067 x 640. This test comes first, so a frame short on one side is
    // scaled up even when its other side is long.
    if (h < 640.0f || w < 960.0f) {
        c = std::max(960.0f / w, 640.0f / h);
    } else if (h > 720.0f || w > 1136.0f) {
        // The smaller ratio brings both sides under the maximum: 1920 x 1080 has ratios 0.592 and
        // 0.667, and 0.592 gives 1136 x 639. A frame within both limits keeps the factor 1.
        c = std::min(1136.0f / w, 720.0f / h);
    }
    // Both sides take the same factor, so the design size has the shape of the frame.
    view->setDesignResolutionSize(w * c, h * c, ResolutionPolicy::ShowAll);
}

bool GameApplication::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    step("launch", "resetResolution");
    // Hands the view to the director before the interval, the projection and the first scene are
    // set.
    resetResolution();
    step("launch", "setAnimationInterval");
    director->setAnimationInterval(1.0 / 60);
    step("launch", "setProjection2D");
    director->setProjection2D();

    step("launch", "IAPWrapper");
    IAPWrapper::createInstance();
    step("launch", "GameKitWrapper");
    GameKitWrapper::createInstance();
    step("launch", "ShareWrapper");
    ShareWrapper::createInstance();
    step("launch", "VideoAdWrapper");
    VideoAdWrapper::createInstance();
    step("launch", "GameKitWrapper::authenticate");
    // Uses the instance directly, so it has to stay behind GameKitWrapper::createInstance.
    GameKitWrapper::getInstance()->authenticate();
    step("launch", "BGMManager");
    BGMManager::createInstance();
    step("launch", "PushWrapper");
    PushWrapper::createInstance();
    step("launch", "VideoAdWrapper");
    VideoAdWrapper::createInstance();
    step("launch", "CloudStorageWrapper");
    CloudStorageWrapper::createInstance();

    step("launch", "registerLayoutLoaders");
    KivLoaderFactory::registerLayoutLoaders();
    step("launch", "seedRandom");
    // Seeded from the clock so that runs differ; this comes before the first scene is built, so
    // random numbers drawn there already use the new seed.
    Random::seed48(static_cast<long>(Clock::wallTime()));
    step("launch", "loginPlatform");
    MyDevice::loginPlatform();
    step("launch", "UmengWrapper::init");
    UmengWrapper::init();
    step("launch", "UmengWrapper::updateConfig");
    UmengWrapper::updateConfig();

    step("launch", "runWithScene KivBeginningScene");
    // Last on purpose: the scene is built here, when the singletons exist and the layout loaders
    // are registered.
    director->runWithScene(KivBeginningScene::scene());
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    step("background", "stopAnimation");
    Director::getInstance()->stopAnimation();
    // Straight to the audio engine: the game's own pause mark stays as it is.
    step("background", "pauseBackgroundMusic");
    AudioEngine::getInstance()->pauseBackgroundMusic();
    step("background", "UmengWrapper::applicationDidEnterBackground");
    UmengWrapper::applicationDidEnterBackground();
    // The layer exists only at times, so its step is logged only when there is one to notify.
    if (KivRateUsLayer* rateUs = KivRateUsLayer::getInstance()) {
        step("background", "KivRateUsLayer::onEnterBackgroundNotify");
        rateUs->onEnterBackgroundNotify();
    }
}

void GameApplication::applicationWillEnterForeground() {
    step("foreground", "startAnimation");
    Director::getInstance()->startAnimation();
    step("foreground", "resumeBackgroundMusicFromDevice");
    // The pause went straight to the audio engine, but the resume goes through the music manager.
    // Without a manager nothing is resumed, though the step is still logged.
    if (BGMManager* bgm = BGMManager::getInstance())
        bgm->resumeBackgroundMusicFromDevice();
    step("foreground", "UmengWrapper::applicationWillEnterForeground");
    UmengWrapper::applicationWillEnterForeground();
    if (KivRateUsLayer* rateUs = KivRateUsLayer::getInstance()) {
        step("foreground", "KivRateUsLayer::onEnterForegroundNotify");
        rateUs->onEnterForegroundNotify();
    }
}
