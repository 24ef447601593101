#pragma once

// The host's error code of a failed internet-time request.
using InternetTimeErrorType = int;

// Hears the answer to an internet-time request. The player account implements it.
class InternetTimeEvent {
public:
    virtual ~InternetTimeEvent() = default;
    virtual void onInternetTimeSuccess(unsigned seconds) = 0;
    virtual void onInternetTimeError(InternetTimeErrorType code) = 0;
};
