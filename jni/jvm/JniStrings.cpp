/*
 * Converts strings between the host and C++ by way of byte arrays and Java's own charset
 * conversion. This gives standard UTF-8, where JNI's UTF functions use a modified form that
 * encodes zero characters and those above U+FFFF differently. jstringTostring returns a buffer the
 * caller frees with delete[], and newString returns a local reference in the caller's frame. Both
 * clear a host exception and return null on failure.
 */
#include "JniStrings.h"

#include <cstring>

#include "base/Log.h"

namespace {

// Clears a pending host exception; true when there was one.
bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck())
        return false;
    env->ExceptionClear();
    return true;
}

}  // namespace

char* jstringTostring(JNIEnv* env, jstring text) {
    if (!env || !text)
        return nullptr;
    jclass stringClass = env->GetObjectClass(text);
    jmethodID getBytes = env->GetMethodID(stringClass, "getBytes", "(Ljava/lang/String;)[B");
    if (!getBytes) {
        clearException(env);
        env->DeleteLocalRef(stringClass);
        ox::logError("jstringTostring: the host string has no getBytes");
        return nullptr;
    }
    jstring charset = env->NewStringUTF("utf-8");
    auto bytes = static_cast<jbyteArray>(env->CallObjectMethod(text, getBytes, charset));
    char* result = nullptr;
    if (clearException(env) || !bytes) {
        ox::logError("jstringTostring: the host could not give the string's bytes");
    } else {
        jsize length = env->GetArrayLength(bytes);
        // An empty string also gives null, the same as a failure, so a caller that has to tell
        // them apart must check for itself.
        if (length > 0) {
            // Java's bytes carry no terminator, so 5 bytes need 6 chars.
            result = new char[static_cast<size_t>(length) + 1];
            env->GetByteArrayRegion(bytes, 0, length, reinterpret_cast<jbyte*>(result));
            result[length] = '\0';
        }
    }
    if (bytes)
        env->DeleteLocalRef(bytes);
    env->DeleteLocalRef(charset);
    env->DeleteLocalRef(stringClass);
    return result;
}

namespace jnistrings {

jstring newString(JNIEnv* env, const std::string& text) {
    jclass stringClass = env->FindClass("java/lang/String");
    jmethodID init =
        stringClass ? env->GetMethodID(stringClass, "<init>", "([BLjava/lang/String;)V") : nullptr;
    if (!init) {
        clearException(env);
        if (stringClass)
            env->DeleteLocalRef(stringClass);
        ox::logError("jnistrings: the host has no String(byte[], String)");
        return nullptr;
    }
    auto length = static_cast<jsize>(text.size());
    jbyteArray bytes = env->NewByteArray(length);
    jstring charset = env->NewStringUTF("UTF-8");
    jobject result = nullptr;
    if (bytes && charset) {
        // The length is passed explicitly, so zero bytes within the text are kept.
        env->SetByteArrayRegion(bytes, 0, length, reinterpret_cast<const jbyte*>(text.data()));
        result = env->NewObject(stringClass, init, bytes, charset);
    }
    // Covers the byte array, the charset name and the constructor together, since each leaves an
    // exception pending when it fails.
    if (clearException(env)) {
        ox::logError("jnistrings: the host could not make a string of %zu bytes", text.size());
        result = nullptr;
    }
    if (bytes)
        env->DeleteLocalRef(bytes);
    if (charset)
        env->DeleteLocalRef(charset);
    env->DeleteLocalRef(stringClass);
    return static_cast<jstring>(result);
}

}  // namespace jnistrings
