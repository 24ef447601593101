#include "jni/NativeEntry.h"

#include <memory>

#include "Engine.h"
#include "GameApplication.h"
#include "IAPWrapper.h"
#include "InternetTime.h"
#include "ShareWrapper.h"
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
    static std::unique_ptr<GameApplication> app;
    return app;
}
}  // namespace

void nativeInit(int width, int height) {
    ox::Director* director = ox::Director::getInstance();
    if (director->getOpenGLView()) {
        // The surface was lost and recreated: only the graphics state is rebuilt, the game keeps its state
        // and its design size.
        ox::ShaderCache::getInstance()->reloadDefaultShaders();
        ox::draw::init();
        ox::TextureCache::getInstance()->reloadAllTextures();
        ox::NotificationCenter::getInstance()->postNotification("event_come_to_foreground");
        director->setDefaultValues();
        return;
    }
    ox::GLView::sharedView()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    application() = std::make_unique<GameApplication>();
    application()->run();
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
    application().reset();
    ox::Director::purgeDirector();
    ox::GLView::purgeSharedView();
}

void nativeTouchDown(int id, float x, float y) {
    ox::Vec2 p = ox::GLView::sharedView()->frameToDesign(ox::Vec2(x, y));
    ox::Director::getInstance()->getTouchDispatcher()->touchDown(id, p);
}

void nativeTouchMove(int id, float x, float y) {
    ox::Vec2 p = ox::GLView::sharedView()->frameToDesign(ox::Vec2(x, y));
    ox::Director::getInstance()->getTouchDispatcher()->touchMove(id, p);
}

void nativeTouchUp(int id, float x, float y) {
    ox::Vec2 p = ox::GLView::sharedView()->frameToDesign(ox::Vec2(x, y));
    ox::Director::getInstance()->getTouchDispatcher()->touchUp(id, p);
}

void nativeBackKey() {
    ox::Director::getInstance()->getTouchDispatcher()->dispatchBackKey();
}

void onPayRMB(const char* productId) {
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

void offerwallConsume(int) {}
void addCoin(int) {}
void addYuanbao(int) {}
void onBackKey() {}
void onExitGame() {}

}  // namespace native
