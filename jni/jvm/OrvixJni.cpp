// The exported entry points of the Android build: what the host's activity class
// "com/brindlework/orvix/Orvix" declares as native methods, and the library-load hook. Each converts the
// host's arguments and hands them to the plain entry points of jni/NativeEntry.h, which the desktop runner
// calls directly.

#include <jni.h>

#include <memory>

#include "JniHostBackend.h"
#include "JniStrings.h"
#include "jni/NativeEntry.h"

static_assert(native::kJniVersion == JNI_VERSION_1_4, "the library reports JNI 1.4");

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    return native::nativeOnLoad(std::make_shared<JniHostBackend>(vm));
}

JNIEXPORT void JNICALL Java_com_brindlework_orvix_Orvix_onPayRMB(JNIEnv* env, jclass, jstring productId) {
    std::unique_ptr<char[]> id(jstringTostring(env, productId));
    native::onPayRMB(id.get());
}

JNIEXPORT void JNICALL Java_com_brindlework_orvix_Orvix_shareResult(JNIEnv*, jclass, jint code) {
    native::shareResult(code);
}

JNIEXPORT void JNICALL Java_com_brindlework_orvix_Orvix_onInternetTimeSuccess(JNIEnv*, jclass, jint seconds) {
    native::onInternetTimeSuccess(seconds);
}

JNIEXPORT void JNICALL Java_com_brindlework_orvix_Orvix_onInternetTimeFailed(JNIEnv*, jclass, jint code) {
    native::onInternetTimeFailed(code);
}

JNIEXPORT void JNICALL Java_com_brindlework_orvix_Orvix_offerwallConsume(JNIEnv*, jclass, jint value) {
    native::offerwallConsume(value);
}

JNIEXPORT void JNICALL Java_com_brindlework_orvix_Orvix_addCoin(JNIEnv*, jclass, jint value) {
    native::addCoin(value);
}

JNIEXPORT void JNICALL Java_com_brindlework_orvix_Orvix_addYuanbao(JNIEnv*, jclass, jint value) {
    native::addYuanbao(value);
}

JNIEXPORT void JNICALL Java_com_brindlework_orvix_Orvix_onBackKey(JNIEnv*, jclass) {
    native::onBackKey();
}

JNIEXPORT void JNICALL Java_com_brindlework_orvix_Orvix_onExitGame(JNIEnv*, jclass) {
    native::onExitGame();
}

}  // extern "C"
