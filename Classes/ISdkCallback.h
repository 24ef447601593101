#pragma once

// What an advertising service reports back about a video it played.
class ISdkCallback {
public:
    virtual ~ISdkCallback() = default;
    virtual void onVideoAdFinished(bool completed) = 0;
};
