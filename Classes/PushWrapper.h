#pragma once

// The host's local push notifications. Lives from the application's launch to its teardown.
class PushWrapper final {
public:
    // Creates the bridge once; later calls return the same one.
    static PushWrapper* createInstance();
    // The bridge, or null before createInstance() and after deleteInstance().
    static PushWrapper* getInstance();
    static void deleteInstance();

    PushWrapper(const PushWrapper&) = delete;
    PushWrapper& operator=(const PushWrapper&) = delete;

private:
    PushWrapper() = default;
    ~PushWrapper() = default;
};
