#pragma once

#include <string>

// Facts about the device and the host application, asked anew on every call. When the host cannot answer, a
// call logs "<operation> failed" and gives false, 0 or "".
class MyDevice final {
public:
    MyDevice() = delete;

    // Signs in to the platform's account service; nothing on this platform.
    static void loginPlatform() {}
    // Opens the store's rating page; nothing on this platform.
    static void doRateUs() {}
    // The carrier kind; unknown (0) on this platform.
    static int getIspType() { return 0; }
    static bool isRateUsEnable() { return false; }

    // The host's music switch.
    static bool isMusicEnabled();
    // Whole seconds since the device started. The host's 64-bit milliseconds are divided before they are
    // narrowed, so the count keeps rising past 2^32 ms (about 49.7 days) of uptime.
    static unsigned getTickCountInSecond();
    // The application's version text, the suffix of every remote switch's key.
    static std::string getVersion();
    // The host's id of this installation.
    static std::string getDeviceId();
};
