#include "jni/NativeEntry.h"

#include <memory>

#include "Engine.h"
#include "GameApplication.h"

namespace native {

namespace {
std::unique_ptr<GameApplication>& application() {
    static std::unique_ptr<GameApplication> app;
    return app;
}
}  // namespace

void nativeInit(int width, int height) {
    ox::Director* director = ox::Director::getInstance();
    if (director->getOpenGLView()) {
        // The surface was lost and recreated: the game keeps its state.
        ox::NotificationCenter::getInstance()->postNotification("event_come_to_foreground");
        director->setDefaultValues();
        return;
    }
    ox::GLView::sharedView()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    application() = std::make_unique<GameApplication>();
    application()->run();
}

void nativeOnPause() {
    if (application()) application()->applicationDidEnterBackground();
}

void nativeOnResume() {
    if (application()) application()->applicationWillEnterForeground();
}

void nativeRender() {
    if (ox::Director* d = ox::Director::getInstanceIfExists()) d->mainLoop();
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

void nativeBackKey() { ox::Director::getInstance()->getTouchDispatcher()->dispatchBackKey(); }

// The host callbacks reach the bridges once they exist; until then they are recorded.
void onPayRMB(const char* productId) {
    if (!productId || !*productId) return;
    ox::EventLog::emit("callback", std::string("onPayRMB ") + productId);
}

void shareResult(int code) { ox::EventLog::emit("callback", "shareResult " + std::to_string(code)); }

void onInternetTimeSuccess(int seconds) {
    ox::EventLog::emit("callback", "onInternetTimeSuccess " + std::to_string(static_cast<unsigned>(seconds)));
}

void onInternetTimeFailed(int code) {
    ox::EventLog::emit("callback", "onInternetTimeFailed " + std::to_string(code));
}

void offerwallConsume(int) {}
void addCoin(int) {}
void addYuanbao(int) {}
void onBackKey() {}
void onExitGame() {}

}  // namespace native
