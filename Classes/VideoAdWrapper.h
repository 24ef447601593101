#pragma once

#include "ISdkCallback.h"

class VideoAdCallback;

// Rewarded video ads, which this platform does not offer: no video is ever available, so callers (who ask
// isHaveVideo() first) never show one. Lives from the application's launch to its teardown.
class VideoAdWrapper final : public ISdkCallback {
public:
    // Creates the bridge once; later calls return the same one.
    static VideoAdWrapper* createInstance();
    // The bridge, or null before createInstance() and after deleteInstance().
    static VideoAdWrapper* getInstance();
    static void deleteInstance();

    bool isEnable() const { return false; }
    bool isHaveVideo() const { return false; }
    // Keeps the flag and opens the video award popup with it.
    void showAd(bool flag);
    bool getShowFlag() const { return m_showFlag; }
    // The listener of finished videos; not owned.
    void setDelegate(VideoAdCallback* delegate) { m_delegate = delegate; }
    VideoAdCallback* getDelegate() const { return m_delegate; }

    // Passes the end of a video on to the delegate, when one is set.
    void onVideoAdFinished(bool completed) override;

    VideoAdWrapper(const VideoAdWrapper&) = delete;
    VideoAdWrapper& operator=(const VideoAdWrapper&) = delete;

private:
    VideoAdWrapper() = default;
    ~VideoAdWrapper() override = default;

    VideoAdCallback* m_delegate = nullptr;
    bool m_showFlag = true;
};
