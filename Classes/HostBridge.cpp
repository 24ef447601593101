/*
 * Wraps static calls to the host so that bridges share one path: look up the method, call it, hand
 * back the answer. Callers read that answer through toBool, toLong or toText, which turn an
 * unexpected type into a neutral value.
 */
#include "HostBridge.h"

#include "base/Log.h"

namespace HostBridge {

const char* const kHostClass = "com/brindlework/orvix/Orvix";

bool callStatic(const char* className, const char* method, const char* signature,
                const std::vector<ox::HostValue>& args, const char* failureLog, ox::HostValue* result) {
    ox::HostCall::MethodInfo info;
    // On a failed lookup the result is left untouched, so a caller's initial value survives as its
    // fallback.
    if (!ox::HostCall::getStaticMethodInfo(info, className, method, signature)) {
        ox::logError("%s", failureLog);
        return false;
    }
    ox::HostValue answer = ox::HostCall::callStaticMethod(info, args);
    if (result)
        *result = std::move(answer);
    return true;
}

bool call(const char* method, const char* signature, const std::vector<ox::HostValue>& args,
          const char* failureLog, ox::HostValue* result) {
    return callStatic(kHostClass, method, signature, args, failureLog, result);
}

bool toBool(const ox::HostValue& value) {
    switch (value.type) {
        case ox::HostValue::Type::Bool:
            return value.b;
        case ox::HostValue::Type::Int:
        case ox::HostValue::Type::Long:
            return value.i != 0;
        default:
            return false;
    }
}

// Unlike toBool, which also accepts integers, this does not convert across kinds: a Bool answer of
// true reads as 0.
long long toLong(const ox::HostValue& value) {
    switch (value.type) {
        case ox::HostValue::Type::Int:
        case ox::HostValue::Type::Long:
            return value.i;
        default:
            return 0;
    }
}

std::string toText(const ox::HostValue& value) {
    return value.type == ox::HostValue::Type::String ? value.s : std::string();
}

// Any non-zero value is sent as 1, so 3 arrives as 1.
ox::HostValue flag(int value) {
    return ox::HostValue::integer(value != 0 ? 1 : 0);
}

}  // namespace HostBridge
