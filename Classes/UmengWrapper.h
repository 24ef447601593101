#pragma once

#include <string>

// The game's facade for usage analytics and remote configuration values.
class UmengWrapper final {
public:
    UmengWrapper() = delete;

    // The remote configuration value of that name; "" when there is none.
    static std::string getCustomProperty(const char* name);

    // Starts the analytics library once per process (with its per-frame step) at the application's launch.
    static void init();
    // Nothing on this platform.
    static void updateConfig() {}
    static void applicationDidEnterBackground();
    static void applicationWillEnterForeground();
};
