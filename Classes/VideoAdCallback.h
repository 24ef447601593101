#pragma once

// Hears that a rewarded video ended; the screen that offered the video implements it.
class VideoAdCallback {
public:
    virtual ~VideoAdCallback() = default;
    virtual void videoAdFinished(bool completed) = 0;
};
