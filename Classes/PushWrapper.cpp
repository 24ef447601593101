/*
 * Hands notification requests to the host through HostBridge and logs those that went through.
 * Creating and deleting the instance makes no host call.
 */
#include "PushWrapper.h"

#include "HostBridge.h"
#include "base/Log.h"

namespace {
PushWrapper* g_instance = nullptr;
}

PushWrapper* PushWrapper::createInstance() {
    if (!g_instance)
        g_instance = new PushWrapper();
    return g_instance;
}

PushWrapper* PushWrapper::getInstance() {
    return g_instance;
}

void PushWrapper::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}

void PushWrapper::addLocalPush(unsigned /*time*/, const char* title, const char* content, const char* date,
                               const char* hour, const char* minute) {
    using ox::HostValue;
    // The signature is in JNI form, five strings in and nothing back, so the value list must hold
    // exactly five strings in the order title, content, date, hour, minute. A failed call returns
    // before the success log.
    if (!HostBridge::call("addLocalPush",
                          "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
                          "Ljava/lang/String;)V",
                          {HostValue::string(title), HostValue::string(content), HostValue::string(date),
                           HostValue::string(hour), HostValue::string(minute)},
                          "addLocalPush failed"))
        return;
    ox::log("addLocalPush success");
}

void PushWrapper::clearAll() {
    if (!HostBridge::call("clearAllPush", "()V", {}, "clearAllPush failed"))
        return;
    ox::log("clearAllPush success");
}
