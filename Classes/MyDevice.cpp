#include "MyDevice.h"

#include <cstdint>

#include "HostBridge.h"

bool MyDevice::isMusicEnabled() {
    ox::HostValue answer;
    if (!HostBridge::call("isMusicEnabled", "()Z", {}, "isMusicEnabled failed", &answer))
        return false;
    return HostBridge::toBool(answer);
}

unsigned MyDevice::getTickCountInSecond() {
    ox::HostValue answer;
    if (!HostBridge::callStatic("android/os/SystemClock", "elapsedRealtime", "()J", {},
                                "getTickCountInSecond failed", &answer))
        return 0;
    long long millis = HostBridge::toLong(answer);
    if (millis < 0)
        return 0;
    // Divided first: narrowing the milliseconds to 32 bits would wrap them after about 49.7 days and send
    // every time source based on the uptime back to a small value.
    return static_cast<unsigned>(static_cast<uint64_t>(millis) / 1000u);
}

std::string MyDevice::getVersion() {
    ox::HostValue answer;
    if (!HostBridge::call("getVersion", "()Ljava/lang/String;", {}, "getVersion failed", &answer))
        return std::string();
    return HostBridge::toText(answer);
}

std::string MyDevice::getDeviceId() {
    ox::HostValue answer;
    if (!HostBridge::call("getMyUUID", "()Ljava/lang/String;", {}, "getMyUUID failed", &answer))
        return std::string();
    return HostBridge::toText(answer);
}
