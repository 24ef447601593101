#pragma once

// The host's local push notifications. Lives from the application's launch to its teardown.
class PushWrapper final {
public:
    // Creates the bridge once; later calls return the same one.
    static PushWrapper* createInstance();
    // The bridge, or null before createInstance() and after deleteInstance().
    static PushWrapper* getInstance();
    static void deleteInstance();

    // Schedules a notification. The host takes the date and the time of day as texts and computes the moment
    // itself, so `time` (the same moment in seconds) stays on this side.
    void addLocalPush(unsigned time, const char* title, const char* content, const char* date,
                      const char* hour, const char* minute);
    // Cancels every scheduled notification.
    void clearAll();

    PushWrapper(const PushWrapper&) = delete;
    PushWrapper& operator=(const PushWrapper&) = delete;

private:
    PushWrapper() = default;
    ~PushWrapper() = default;
};
