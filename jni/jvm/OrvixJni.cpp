// The exported entry points of the Android build: what the host's activity class
// "com/brindlework/orvix/Orvix" and the engine's renderer class "com/brindlework/orvix/OxRenderer" declare as
// static native methods, and the library-load hook (docs/jni.md lists them). Each converts the host's
// arguments and hands them to the plain entry points of jni/NativeEntry.h, which the desktop runner calls
// directly.

#include <jni.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "JniHostBackend.h"
#include "JniStrings.h"
#include "base/Log.h"
#include "jni/NativeEntry.h"

// The plain entry points carry their own copy of the JNI version number. A difference from the
// value in the JNI header stops the build here instead of showing up when the library is loaded.
static_assert(native::kJniVersion == JNI_VERSION_1_4, "the library reports JNI 1.4");

namespace {

// One touch event of several fingers: each finger's id and position, in the order of the arrays. Arrays of
// different lengths give the fingers all three hold, with a log line; a null array gives none.
void forEachFinger(JNIEnv* env, const char* entry, jintArray ids, jfloatArray xs, jfloatArray ys,
                   void (*phase)(int id, float x, float y)) {
    // GetArrayLength may not be called on a null array, so this test has to come before the
    // lengths are read.
    if (!ids || !xs || !ys) {
        ox::logError("%s: no fingers (a null array)", entry);
        return;
    }
    const jsize idCount = env->GetArrayLength(ids);
    const jsize xCount = env->GetArrayLength(xs);
    const jsize yCount = env->GetArrayLength(ys);
    // The shortest array sets the count, so the region reads below stay within all three arrays
    // and leave no index exception pending. With 3 ids, 2 x and 3 y positions the count is 2, and
    // the third finger is dropped.
    const jsize count = std::min({idCount, xCount, yCount});
    if (idCount != xCount || idCount != yCount)
        ox::logError("%s: %d ids, %d x and %d y positions; taking %d fingers", entry,
                     static_cast<int>(idCount), static_cast<int>(xCount), static_cast<int>(yCount),
                     static_cast<int>(count));
    // Three empty arrays have equal lengths, so they end here without a log line and without a
    // call of phase.
    if (count <= 0)
        return;
    // The region calls copy the elements into these vectors. Nothing has to be released
    // afterwards, and no array is held while the phase calls run.
    std::vector<jint> id(static_cast<size_t>(count));
    std::vector<jfloat> x(static_cast<size_t>(count)), y(static_cast<size_t>(count));
    env->GetIntArrayRegion(ids, 0, count, id.data());
    env->GetFloatArrayRegion(xs, 0, count, x.data());
    env->GetFloatArrayRegion(ys, 0, count, y.data());
    for (size_t i = 0; i < id.size(); ++i)
        phase(id[i], x[i], y[i]);
}

}  // namespace

extern "C" {

// The VM calls this when it loads the library and takes the result as the JNI version the library
// needs. The backend gets the JavaVM and not a JNIEnv, because an env is valid only on its own
// thread while the VM pointer serves the whole process.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    return native::nativeOnLoad(std::make_shared<JniHostBackend>(vm));
}

// The VM finds these functions by name, built from package, class and method, and extern "C" keeps
// that name unmangled. Renaming either side alone makes the host's call fail with an
// UnsatisfiedLinkError.
JNIEXPORT void JNICALL Java_com_brindlework_orvix_Orvix_onPayRMB(JNIEnv* env, jclass, jstring productId) {
    // The converted text comes from new[], so the array form of unique_ptr frees it with delete[]
    // when this function returns. The pointer is good only during the onPayRMB call, and it is
    // null when the product id is null or empty.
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

// --- the engine's renderer: the host's drawing surface and its input

JNIEXPORT void JNICALL Java_com_brindlework_orvix_OxRenderer_nativeInit(JNIEnv*, jclass, jint width,
                                                                        jint height) {
    native::nativeInit(width, height);
}

JNIEXPORT void JNICALL Java_com_brindlework_orvix_OxRenderer_nativeOnSurfaceChanged(JNIEnv*, jclass,
                                                                                    jint width, jint height) {
    native::nativeOnSurfaceChanged(width, height);
}

JNIEXPORT void JNICALL Java_com_brindlework_orvix_OxRenderer_nativeRender(JNIEnv*, jclass) {
    native::nativeRender();
}

// A finger going down comes alone, as plain values, and so does one going up. Moves and cancels
// come as arrays and go through forEachFinger.
JNIEXPORT void JNICALL Java_com_brindlework_orvix_OxRenderer_nativeTouchesBegin(JNIEnv*, jclass, jint id,
                                                                                jfloat x, jfloat y) {
    native::nativeTouchDown(id, x, y);
}

JNIEXPORT void JNICALL Java_com_brindlework_orvix_OxRenderer_nativeTouchesMove(JNIEnv* env, jclass,
                                                                               jintArray ids, jfloatArray xs,
                                                                               jfloatArray ys) {
    // The entry name serves only the log lines of forEachFinger. The native side gets one
    // nativeTouchMove call for each finger, in array order, not one call for the whole event.
    forEachFinger(env, "nativeTouchesMove", ids, xs, ys, &native::nativeTouchMove);
}

JNIEXPORT void JNICALL Java_com_brindlework_orvix_OxRenderer_nativeTouchesEnd(JNIEnv*, jclass, jint id,
                                                                              jfloat x, jfloat y) {
    native::nativeTouchUp(id, x, y);
}

JNIEXPORT void JNICALL Java_com_brindlework_orvix_OxRenderer_nativeTouchesCancel(JNIEnv* env, jclass,
                                                                                 jintArray ids,
                                                                                 jfloatArray xs,
                                                                                 jfloatArray ys) {
    forEachFinger(env, "nativeTouchesCancel", ids, xs, ys, &native::nativeTouchCancel);
}

JNIEXPORT jboolean JNICALL Java_com_brindlework_orvix_OxRenderer_nativeKeyDown(JNIEnv*, jclass,
                                                                               jint keyCode) {
    // The bool is turned into one of the two jboolean constants, and the host receives it as the
    // result of its own nativeKeyDown.
    return native::nativeKeyDown(keyCode) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_brindlework_orvix_OxRenderer_nativeOnPause(JNIEnv*, jclass) {
    native::nativeOnPause();
}

JNIEXPORT void JNICALL Java_com_brindlework_orvix_OxRenderer_nativeOnResume(JNIEnv*, jclass) {
    native::nativeOnResume();
}

}  // extern "C"
