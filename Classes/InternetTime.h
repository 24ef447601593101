#pragma once

#include "InternetTimeEvent.h"

// The trusted time the host fetches from the internet. Owned by the player account; the host's answers arrive
// through the native callbacks and go to the listener of the latest request.
class InternetTime final {
public:
    // The bridge, created when there is none.
    static InternetTime* getInstance();
    static void deleteInstance();

    // Asks the host for the time (it answers later through the callbacks). The listener replaces any earlier
    // one and is not owned.
    void requestInternetTime(float timeout, InternetTimeEvent* listener);

    void onInternetTimeSuccess(unsigned seconds);
    void onInternetTimeFailed(int code);
    int getErrorCode() const { return 0; }
    InternetTimeEvent* getListener() const { return m_listener; }

    InternetTime(const InternetTime&) = delete;
    InternetTime& operator=(const InternetTime&) = delete;

private:
    InternetTime() = default;
    ~InternetTime() = default;

    InternetTimeEvent* m_listener = nullptr;
};
