#include "InternetTime.h"

#include "base/Log.h"
#include "platform/HostCall.h"

namespace {
InternetTime* g_instance = nullptr;
const char* const kHostClass = "com/brindlework/orvix/Orvix";
}  // namespace

InternetTime* InternetTime::getInstance() {
    if (!g_instance)
        g_instance = new InternetTime();
    return g_instance;
}

void InternetTime::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}

void InternetTime::requestInternetTime(float timeout, InternetTimeEvent* listener) {
    m_listener = listener;
    ox::HostCall::MethodInfo info;
    if (!ox::HostCall::getStaticMethodInfo(info, kHostClass, "startGetTime", "(F)V")) {
        ox::logError("requestInternetTime failed");
        return;
    }
    ox::HostCall::callStaticMethod(info, {ox::HostValue::real(timeout)});
    ox::log("```requestInternetTime = %f", timeout);
}

void InternetTime::onInternetTimeSuccess(unsigned seconds) {
    ox::log("onTimeSuccesslllll = %u", seconds);
    if (m_listener)
        m_listener->onInternetTimeSuccess(seconds);
}

void InternetTime::onInternetTimeFailed(int code) {
    ox::log("onInternetTimeFailed = %d", code);
    if (m_listener)
        m_listener->onInternetTimeError(code);
}
