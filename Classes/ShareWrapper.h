#pragma once

// Sharing to WeChat and Weibo through the host. Lives from the application's launch to its teardown.
class ShareWrapper final {
public:
    // Creates the bridge once; later calls return the same one.
    static ShareWrapper* createInstance();
    // The bridge, or null before createInstance() and after deleteInstance().
    static ShareWrapper* getInstance();
    static void deleteInstance();

    // The host's answer to a share request.
    void shareResult(bool success);

    ShareWrapper(const ShareWrapper&) = delete;
    ShareWrapper& operator=(const ShareWrapper&) = delete;

private:
    ShareWrapper() = default;
    ~ShareWrapper() = default;
};
