#pragma once

#include <jni.h>

#include <string>

// A host string as a newly allocated, NUL-terminated UTF-8 byte string (the host's own "getBytes" in "utf-8",
// so characters outside the basic plane come over whole). Null for a null string and for a string of length
// 0. The caller frees it with delete[].
char* jstringTostring(JNIEnv* env, jstring text);

namespace jnistrings {

// A UTF-8 text as a new local host string, made by the host's String(byte[], "UTF-8") for the same reason.
// Null (with the host's exception cleared and a log line) when the host cannot make it.
jstring newString(JNIEnv* env, const std::string& text);

}  // namespace jnistrings
