/*
 * Turns the host's calls into calls on the director, the application and the game's singletons.
 * nativeOnLoad supplies the backend for the engine's host calls; nativeInit then starts the
 * application, or rebuilds the graphics state when the director already has a view. Touches, the
 * back key and surface changes go through runningDirector and are dropped unless an application, a
 * director and a view all exist. Purchase, share and time results go straight to their singletons.
 */
#include "jni/NativeEntry.h"

#include <memory>

#include "Engine.h"
#include "GameApplication.h"
#include "IAPWrapper.h"
#include "InternetTime.h"
#include "ShareWrapper.h"
#include "base/Log.h"
#include "render/DrawPrimitives.h"
#include "render/ShaderCache.h"
#include "sprite/TextureCache.h"

namespace native {

int nativeOnLoad(std::shared_ptr<ox::HostBackend> host) {
    ox::HostCall::setBackend(std::move(host));
    return kJniVersion;
}

namespace {
std::unique_ptr<GameApplication>& application() {
    // Empty until nativeInit fills it and again after nativeShutdown; the reference returned lets
    // both change the pointer itself.
    static std::unique_ptr<GameApplication> app;
    return app;
}

// The director of the running application, or null before it started (or after it ended).
ox::Director* runningDirector() {
    // Asks for an existing director only, so an early touch does not create one.
    ox::Director* director = ox::Director::getInstanceIfExists();
    return application() && director && director->getOpenGLView() ? director : nullptr;
}

bool isSurfaceSize(const char* entry, int width, int height) {
    if (width > 0 && height > 0)
        return true;
    ox::logError("%s: refused a surface of %d x %d", entry, width, height);
    return false;
}

ox::Vec2 designPoint(float x, float y) {
    // The conversion uses the view's frame size, so a new surface size must reach the view before
    // touches on it are read.
    return ox::GLView::sharedView()->frameToDesign(ox::Vec2(x, y));
}
}  // namespace

void nativeInit(int width, int height) {
    ox::Director* director = ox::Director::getInstanceIfExists();
    if (director && director->getOpenGLView()) {
        // The surface was lost and recreated: only the graphics state is rebuilt, the game keeps its state
        // and its design size.
        ox::ShaderCache::getInstance()->reloadDefaultShaders();
        ox::draw::init();
        ox::TextureCache::getInstance()->reloadAllTextures();
        // Sent after the shaders, drawing primitives and textures are reloaded, so listeners find
        // them rebuilt.
        ox::NotificationCenter::getInstance()->postNotification("event_come_to_foreground");
        director->setDefaultValues();
        return;
    }
    if (!isSurfaceSize("nativeInit", width, height))
        return;
    // The view gets its size before the application runs, so start-up code can already rely on it.
    ox::GLView::sharedView()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    // Stored before run is called, so application() is already set for code that run reaches.
    application() = std::make_unique<GameApplication>();
    application()->run();
}

void nativeOnSurfaceChanged(int width, int height) {
    if (!runningDirector() || !isSurfaceSize("nativeOnSurfaceChanged", width, height))
        return;
    ox::GLView::sharedView()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
}

void nativeOnPause() {
    if (application())
        application()->applicationDidEnterBackground();
}

void nativeOnResume() {
    if (application())
        application()->applicationWillEnterForeground();
}

void nativeRender() {
    if (ox::Director* d = ox::Director::getInstanceIfExists())
        d->mainLoop();
}

void nativeShutdown() {
    // The application goes first, while the director and the view still exist for its destructor.
    application().reset();
    ox::Director::purgeDirector();
    ox::GLView::purgeSharedView();
}

void nativeTouchDown(int id, float x, float y) {
    if (ox::Director* d = runningDirector())
        d->getTouchDispatcher()->touchDown(id, designPoint(x, y));
}

void nativeTouchMove(int id, float x, float y) {
    if (ox::Director* d = runningDirector())
        d->getTouchDispatcher()->touchMove(id, designPoint(x, y));
}

void nativeTouchUp(int id, float x, float y) {
    if (ox::Director* d = runningDirector())
        d->getTouchDispatcher()->touchUp(id, designPoint(x, y));
}

void nativeTouchCancel(int id, float x, float y) {
    if (ox::Director* d = runningDirector())
        d->getTouchDispatcher()->touchCancel(id, designPoint(x, y));
}

void nativeBackKey() {
    if (ox::Director* d = runningDirector())
        d->getTouchDispatcher()->dispatchBackKey();
}

bool nativeKeyDown(int keyCode) {
    if (keyCode != kKeyCodeBack || !runningDirector())
        return false;
    nativeBackKey();
    return true;
}

void onPayRMB(const char* productId) {
    // A missing or empty product id is dropped before the shop is asked for.
    if (!productId || !*productId)
        return;
    if (IAPWrapper* iap = IAPWrapper::getInstance())
        iap->onProductPurchased(productId);
}

void shareResult(int code) {
    if (ShareWrapper* share = ShareWrapper::getInstance())
        share->shareResult(code == 0);
}

void onInternetTimeSuccess(int seconds) {
    InternetTime::getInstance()->onInternetTimeSuccess(static_cast<unsigned>(seconds));
}

void onInternetTimeFailed(int code) {
    InternetTime::getInstance()->onInternetTimeFailed(code);
}

// These entry points accept the host's calls and change nothing. The back key reaches the game
// through nativeBackKey, not through onBackKey.
void offerwallConsume(int) {}
void addCoin(int) {}
void addYuanbao(int) {}
void onBackKey() {}
void onExitGame() {}

}  // namespace native
