#include "MyDevice.h"

#include "base/Log.h"
#include "platform/HostCall.h"

namespace {
const char* const kHostClass = "com/brindlework/orvix/Orvix";
}

bool MyDevice::isMusicEnabled() {
    ox::HostCall::MethodInfo info;
    if (!ox::HostCall::getStaticMethodInfo(info, kHostClass, "isMusicEnabled", "()Z")) {
        ox::logError("isMusicEnabled failed");
        return false;
    }
    ox::HostValue v = ox::HostCall::callStaticMethod(info, {});
    return v.type == ox::HostValue::Type::Bool ? v.b : v.i != 0;
}
