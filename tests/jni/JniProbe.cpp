// The native half of the JNI test's probe class "com.brindlework.orvix.JniProbe": it makes the game's bridges
// call the host through the installed JNI backend and shows the Java side what the game logged. It lives in a
// library of its own that uses the game inside liborvix_jni, so both sides see the same bridges.

#include <jni.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Helper.h"
#include "IAPWrapper.h"
#include "InternetTime.h"
#include "JniStrings.h"
#include "MyDevice.h"
#include "PushWrapper.h"
#include "ShareWrapper.h"
#include "UmengWrapper.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "base/Log.h"
#include "event/NotificationCenter.h"
#include "event/Touch.h"
#include "event/TouchDispatcher.h"
#include "jni/NativeEntry.h"
#include "platform/GLView.h"
#include "scene/Scene.h"
#include "platform/FileUtils.h"
#include "platform/HostCall.h"
#include "shop/IAPManager.h"

namespace {

// Collects what the log sink, the time listener, the back key and the foreground notice report, in
// the order it happens, until takeLog hands it over and empties it.
std::vector<std::string> g_lines;
// Stays empty unless install managed to make a folder, which tells uninstall whether there is one
// to delete.
std::string g_writable;
ox::LogSink g_previousSink;

// Turns the answers to a time request into lines that the Java side can compare; an error shows as
// its number.
class RecordingListener final : public InternetTimeEvent {
public:
    void onInternetTimeSuccess(unsigned seconds) override {
        g_lines.push_back("listener success " + std::to_string(seconds));
    }
    void onInternetTimeError(InternetTimeErrorType code) override {
        g_lines.push_back("listener error " + std::to_string(code));
    }
};

// Lives as long as the library, so the address given to requestInternetTime stays valid after
// callBridges has returned.
RecordingListener g_listener;

class BackKeyWatcher final : public ox::KeypadDelegate {
public:
    void keyBackClicked() override { g_lines.push_back("back key"); }
};

// Serves twice: as the keypad delegate, and as the key under which the foreground notice is
// registered and removed again.
BackKeyWatcher g_backKey;

// Asks for an existing director so that looking at the screen does not create one; null when there
// is no director.
ox::Scene* runningScene() {
    ox::Director* director = ox::Director::getInstanceIfExists();
    return director ? director->getRunningScene() : nullptr;
}

// A node shows only if it and all its ancestors are visible, so the walk goes up to the root. A
// null node counts as shown, which is why callers must test for null first.
bool isShown(const ox::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible())
            return false;
    return true;
}

// Gives an empty array, not null, for no texts. The array is a local reference that goes back to
// the Java caller.
jobjectArray toJava(JNIEnv* env, const std::vector<std::string>& texts) {
    jclass stringClass = env->FindClass("java/lang/String");
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(texts.size()), stringClass, nullptr);
    for (size_t k = 0; k < texts.size(); ++k) {
        jstring item = jnistrings::newString(env, texts[k]);
        env->SetObjectArrayElement(array, static_cast<jsize>(k), item);
        // Released in each round, as local references would otherwise pile up until the native
        // call returns, one for every text.
        env->DeleteLocalRef(item);
    }
    env->DeleteLocalRef(stringClass);
    return array;
}

// The converted bytes come as an array that the caller has to free, which the unique_ptr does; a
// null result becomes an empty string.
std::string text(JNIEnv* env, jstring s) {
    std::unique_ptr<char[]> bytes(jstringTostring(env, s));
    return bytes ? bytes.get() : "";
}

}  // namespace

extern "C" {

// Comes before the other calls: it sets the writable folder and makes the wrapper instances that
// callBridges works with.
JNIEXPORT void JNICALL Java_com_brindlework_orvix_JniProbe_install(JNIEnv*, jclass) {
    // A writable folder of this run's own: the shop keeps completed purchases there.
    std::string pattern = (std::filesystem::temp_directory_path() / "orvix-jni-XXXXXX").string();
    // mkdtemp fills in the X characters in place, so pattern is the folder's real name from here
    // on.
    if (mkdtemp(pattern.data()))
        g_writable = pattern;
    ox::FileUtils::getInstance()->setWritablePath(g_writable);
    IAPWrapper::createInstance();
    ShareWrapper::createInstance();
    PushWrapper::createInstance();
    ox::setLogSink(
        [](ox::LogPriority, const std::string&, const std::string& line) { g_lines.push_back(line); });
    // Drops events recorded earlier, so that the first takeLog reports those since this call.
    ox::EventLog::clear();
}

// Also deletes the purchase manager and the time service, which install does not create itself.
JNIEXPORT void JNICALL Java_com_brindlework_orvix_JniProbe_uninstall(JNIEnv*, jclass) {
    IAPManager::deleteInstance();
    IAPWrapper::deleteInstance();
    ShareWrapper::deleteInstance();
    PushWrapper::deleteInstance();
    InternetTime::deleteInstance();
    ox::setLogSink(g_previousSink);
    if (!g_writable.empty()) {
        // With an error code a folder that cannot be removed is passed over; the other overload
        // would throw, and a C++ exception must not leave a native method.
        std::error_code ignored;
        std::filesystem::remove_all(g_writable, ignored);
    }
}

// Gives what came since the last call and empties both sources. Log lines come first and events
// after them, marked "event", so the order between the two groups is not the order in which they
// happened.
JNIEXPORT jobjectArray JNICALL Java_com_brindlework_orvix_JniProbe_takeLog(JNIEnv* env, jclass) {
    std::vector<std::string> lines = g_lines;
    for (const auto& event : ox::EventLog::recorded())
        lines.push_back("event " + event.category + " " + event.text);
    g_lines.clear();
    ox::EventLog::clear();
    return toJava(env, lines);
}

JNIEXPORT jboolean JNICALL Java_com_brindlework_orvix_JniProbe_hasHostMethod(JNIEnv* env, jclass,
                                                                             jstring className,
                                                                             jstring method,
                                                                             jstring signature) {
    ox::HostCall::MethodInfo info;
    // The strings made by text() last until the end of this full expression, so their c_str()
    // pointers hold for the whole call.
    bool found = ox::HostCall::getStaticMethodInfo(info, text(env, className).c_str(),
                                                   text(env, method).c_str(), text(env, signature).c_str());
    return found ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_brindlework_orvix_JniProbe_useContent(JNIEnv* env, jclass, jstring folder) {
    ox::FileUtils::getInstance()->setResourceRoot(text(env, folder));
}

// Gives an empty string when no scene runs. A plain ox::Scene says little about the screen, so the
// type of its first child is reported instead; a scene class of its own, or one without children,
// gives its own name.
JNIEXPORT jstring JNICALL Java_com_brindlework_orvix_JniProbe_runningScreen(JNIEnv* env, jclass) {
    ox::Scene* scene = runningScene();
    std::string name;
    if (scene) {
        name = scene->getTypeName();
        if (name == "ox::Scene" && !scene->getChildren().empty())
            name = scene->getChildren().front()->getTypeName();
    }
    return jnistrings::newString(env, name);
}

// Gives the middle of a named node in design coordinates, or null when no scene runs, the name is
// not found, or the node or one of its ancestors is hidden. A caller can thus wait for a button to
// appear by asking again.
JNIEXPORT jfloatArray JNICALL Java_com_brindlework_orvix_JniProbe_designPoint(JNIEnv* env, jclass,
                                                                              jstring name) {
    ox::Scene* scene = runningScene();
    ox::Node* node = scene ? scene->getChildByName(text(env, name)) : nullptr;
    if (!node || !isShown(node))
        return nullptr;
    const ox::Size& size = node->getContentSize();
    // The middle is taken in the node's own space, (50, 25) for a size of 100 x 50, and then
    // converted, so the position and scale of the parents are included.
    const ox::Vec2 centre = node->convertToWorldSpace(ox::Vec2(size.width / 2, size.height / 2));
    const jfloat point[2] = {centre.x, centre.y};
    jfloatArray array = env->NewFloatArray(2);
    env->SetFloatArrayRegion(array, 0, 2, point);
    return array;
}

JNIEXPORT jstring JNICALL Java_com_brindlework_orvix_JniProbe_designSize(JNIEnv* env, jclass) {
    const ox::Size& size = ox::GLView::sharedView()->getDesignResolutionSize();
    char shown[64];
    // Whole sizes print without decimals, for example "960x640".
    std::snprintf(shown, sizeof shown, "%gx%g", size.width, size.height);
    return jnistrings::newString(env, shown);
}

// Without a director only the notice is watched. Both registrations hold until shutdown removes
// them.
JNIEXPORT void JNICALL Java_com_brindlework_orvix_JniProbe_watchBackKeyAndNotices(JNIEnv*, jclass) {
    if (ox::Director* director = ox::Director::getInstanceIfExists())
        director->getTouchDispatcher()->addKeypadDelegate(&g_backKey);
    ox::NotificationCenter::getInstance()->addObserver(&g_backKey, "event_come_to_foreground", [](ox::Ref*) {
        g_lines.push_back("notice event_come_to_foreground");
    });
}

// Takes off both registrations before the game is shut down, using the same address they were made
// with.
JNIEXPORT void JNICALL Java_com_brindlework_orvix_JniProbe_shutdown(JNIEnv*, jclass) {
    if (ox::Director* director = ox::Director::getInstanceIfExists())
        director->getTouchDispatcher()->removeKeypadDelegate(&g_backKey);
    ox::NotificationCenter::getInstance()->removeObserver(&g_backKey, "event_come_to_foreground");
    native::nativeShutdown();
}

// Every bridge operation that reaches the host, in a fixed order; the answers come back as texts.
JNIEXPORT jobjectArray JNICALL Java_com_brindlework_orvix_JniProbe_callBridges(JNIEnv* env, jclass) {
    std::vector<std::string> answers;
    // Each answer is one text, the name first and the value after a blank; switches show as 1 or
    // 0. Calls that return nothing add no answer here.
    auto answer = [&](const std::string& name, const std::string& value) {
        answers.push_back(name + " " + value);
    };

    IAPWrapper::getInstance()->buyProduct("com.vostrelgame.kemtr.yb1");
    InternetTime::getInstance()->requestInternetTime(30, &g_listener);
    answer("getTickCountInSecond", std::to_string(MyDevice::getTickCountInSecond()));
    answer("isMusicEnabled", MyDevice::isMusicEnabled() ? "1" : "0");
    answer("getVersion", MyDevice::getVersion());
    answer("getDeviceId", MyDevice::getDeviceId());

    PushWrapper* push = PushWrapper::getInstance();
    // The title goes beyond ASCII, so the conversion of text on the way to the host is exercised
    // too.
    push->addLocalPush(1709370000, "\xe6\xa0\x87\xe9\xa2\x98\xf0\x9f\x98\x80", "Come back", "2024-03-02",
                       "09", "30");
    push->clearAll();

    ShareWrapper* share = ShareWrapper::getInstance();
    answer("isWXInstalled", share->isWXInstalled() ? "1" : "0");
    answer("isWeiboInstalled", share->isWeiboInstalled() ? "1" : "0");
    share->shareText(SHARE_PLATFORM_WEIXIN, "hello", SHARE_TYPE_FRIEND);
    share->shareImg(SHARE_PLATFORM_WEIXIN, "program/share", SHARE_TYPE_TIMELINE);
    share->shareUrl(SHARE_PLATFORM_WEIXIN, "title", "content", "https://example.invalid/", 7);
    share->shareText(SHARE_PLATFORM_WEIBO, "hello", SHARE_TYPE_FRIEND);
    share->shareImg(SHARE_PLATFORM_WEIBO, "program/share", SHARE_TYPE_FRIEND);
    share->shareUrl(SHARE_PLATFORM_WEIBO, "title", "content", "https://example.invalid/", SHARE_TYPE_FRIEND);
    share->shareText(2, "nowhere", SHARE_TYPE_FRIEND);

    answer("getCustomProperty review1.0.3", UmengWrapper::getCustomProperty("review1.0.3"));
    answer("getCustomProperty null", UmengWrapper::getCustomProperty(nullptr));
    answer("isReviewSwitchOn", Helper::isReviewSwitchOn() ? "1" : "0");
    answer("isNoticeSwitchOn", Helper::isNoticeSwitchOn() ? "1" : "0");

    // A std::map goes through its keys in sorted order, so "level" comes before "story" whatever
    // the order here. The second event passes no map at all, not an empty one.
    std::map<std::string, std::string> values = {{"story", "4010101"}, {"level", "3"}};
    UmengWrapper::event("um_level", &values);
    UmengWrapper::event("no_values", nullptr);
    return toJava(env, answers);
}

}  // extern "C"
