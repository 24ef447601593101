#pragma once

// Where a share goes.
enum SHARE_PLATFORM { SHARE_PLATFORM_WEIXIN = 0, SHARE_PLATFORM_WEIBO = 1 };
// How a WeChat share goes out: to the moments page (0) or to friends (1). Any other value is sent as 1.
enum SHARE_TYPE { SHARE_TYPE_TIMELINE = 0, SHARE_TYPE_FRIEND = 1 };

// Sharing to WeChat and Weibo through the host. Lives from the application's launch to its teardown. A share
// whose host method is missing logs "<method> failed" and is dropped; the result of a share that went out
// arrives later through shareResult().
class ShareWrapper final {
public:
    // Creates the bridge once; later calls return the same one.
    static ShareWrapper* createInstance();
    // The bridge, or null before createInstance() and after deleteInstance().
    static ShareWrapper* getInstance();
    static void deleteInstance();

    // Whether the sharing applications are installed; false when the host cannot say.
    bool isWXInstalled();
    bool isWeiboInstalled();

    // To WeChat (platform 0) with the type, to Weibo (platform 1) without one; other platforms do nothing.
    // Platforms and types are taken as plain integers (SHARE_PLATFORM, SHARE_TYPE).
    void shareText(int platform, const char* text, int type);
    void shareImg(int platform, const char* image, int type);
    void shareUrl(int platform, const char* title, const char* content, const char* url, int type);

    void shareTextToWX(const char* text, int type);
    void shareImgToWX(const char* image, int type);
    void shareUrlToWX(const char* title, const char* content, const char* url, int type);
    void shareTextToWB(const char* text);
    void shareImgToWB(const char* image);
    void shareUrlToWB(const char* title, const char* content, const char* url);

    // The host's answer to a share request: a successful share earns the player's share award.
    void shareResult(bool success);

    ShareWrapper(const ShareWrapper&) = delete;
    ShareWrapper& operator=(const ShareWrapper&) = delete;

private:
    ShareWrapper() = default;
    ~ShareWrapper() = default;
};
