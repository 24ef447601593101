#pragma once

// Rewarded video ads, which this platform does not offer. Lives from the application's launch to its
// teardown.
class VideoAdWrapper final {
public:
    // Creates the bridge once; later calls return the same one.
    static VideoAdWrapper* createInstance();
    // The bridge, or null before createInstance() and after deleteInstance().
    static VideoAdWrapper* getInstance();
    static void deleteInstance();

    VideoAdWrapper(const VideoAdWrapper&) = delete;
    VideoAdWrapper& operator=(const VideoAdWrapper&) = delete;

private:
    VideoAdWrapper() = default;
    ~VideoAdWrapper() = default;
};
