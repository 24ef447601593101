#pragma once

// Facts about the device and the host application.
class MyDevice final {
public:
    MyDevice() = delete;

    // Signs in to the platform's account service; nothing on this platform.
    static void loginPlatform() {}
    // The host's music switch, asked anew on every call; false (and a log line) when the host cannot answer.
    static bool isMusicEnabled();
};
