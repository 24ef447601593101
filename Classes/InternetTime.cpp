/*
 * Asks the host for the internet time and hands its later answer, seconds or an error code, to the
 * listener of the latest request.
 */
#include "InternetTime.h"

#include "HostBridge.h"
#include "base/Log.h"

namespace {
InternetTime* g_instance = nullptr;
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
    // Set before the host call, so an answer arriving during it already finds this listener; a new
    // request replaces the previous one, and null silences the answers.
    m_listener = listener;
    if (!HostBridge::call("startGetTime", "(F)V", {ox::HostValue::real(timeout)},
                          "requestInternetTime failed"))
        return;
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
