/*
 * Sends share requests to the host application through HostBridge and turns the host's later
 * answer into the player's award. The methods that take a platform pick a WeChat or Weibo method,
 * which packs its arguments and hands them with a JNI signature to one common helper. A call that
 * goes through only means the request left; the award waits for shareResult(). The install checks
 * are separate queries, and no share method asks them first.
 */
#include "ShareWrapper.h"

#include "HostBridge.h"
#include "User.h"
#include "base/Log.h"

using ox::HostValue;

namespace {
ShareWrapper* g_instance = nullptr;

const char* const kText = "(Ljava/lang/String;)V";
const char* const kTextAndType = "(Ljava/lang/String;I)V";
const char* const kUrl = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
const char* const kUrlAndType = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V";

// Calls a share method and logs its name when the share went out.
void share(const char* method, const char* signature, const std::vector<HostValue>& args,
           const char* failureLog) {
    if (HostBridge::call(method, signature, args, failureLog))
        ox::log("%s", method);
}

bool isInstalled(const char* method) {
    // The answer is read only after a successful call; a failed one counts as not installed.
    HostValue answer;
    if (!HostBridge::call(method, "()Z", {}, "isEnable failed", &answer))
        return false;
    return HostBridge::toBool(answer);
}

// The one place a successful share reaches the player account, which owns the share award. Outside a game
// (no account) a share earns nothing.
void giveShareAward() {
    if (User* user = User::getInstance())
        user->giveShareAward();
}

}  // namespace

ShareWrapper* ShareWrapper::createInstance() {
    if (!g_instance)
        g_instance = new ShareWrapper();
    return g_instance;
}

ShareWrapper* ShareWrapper::getInstance() {
    return g_instance;
}

void ShareWrapper::deleteInstance() {
    delete g_instance;
    // Clearing the pointer makes getInstance() return null and lets createInstance() build a new
    // object later.
    g_instance = nullptr;
}

bool ShareWrapper::isWXInstalled() {
    return isInstalled("isWXInstalled");
}

bool ShareWrapper::isWeiboInstalled() {
    return isInstalled("isWeiboInstalled");
}

void ShareWrapper::shareText(int platform, const char* text, int type) {
    if (platform == SHARE_PLATFORM_WEIXIN)
        shareTextToWX(text, type);
    else if (platform == SHARE_PLATFORM_WEIBO)
        shareTextToWB(text);
}

void ShareWrapper::shareImg(int platform, const char* image, int type) {
    if (platform == SHARE_PLATFORM_WEIXIN)
        shareImgToWX(image, type);
    else if (platform == SHARE_PLATFORM_WEIBO)
        shareImgToWB(image);
}

void ShareWrapper::shareUrl(int platform, const char* title, const char* content, const char* url, int type) {
    if (platform == SHARE_PLATFORM_WEIXIN)
        shareUrlToWX(title, content, url, type);
    else if (platform == SHARE_PLATFORM_WEIBO)
        shareUrlToWB(title, content, url);
}

void ShareWrapper::shareTextToWX(const char* text, int type) {
    share("shareTextToWX", kTextAndType, {HostValue::string(text), HostBridge::flag(type)},
          "shareTextToWX failed");
}

void ShareWrapper::shareImgToWX(const char* image, int type) {
    // An image travels as a single string, so it uses the same signature as a text.
    share("shareImgToWX", kTextAndType, {HostValue::string(image), HostBridge::flag(type)},
          "shareImgToWX failed");
}

void ShareWrapper::shareUrlToWX(const char* title, const char* content, const char* url, int type) {
    share("shareUrlToWX", kUrlAndType,
          {HostValue::string(title), HostValue::string(content), HostValue::string(url),
           HostBridge::flag(type)},
          "shareUrlToWX failed");
}

void ShareWrapper::shareTextToWB(const char* text) {
    share("shareTextToWB", kText, {HostValue::string(text)}, "shareTextToWB failed");
}

void ShareWrapper::shareImgToWB(const char* image) {
    share("shareImgToWB", kText, {HostValue::string(image)}, "shareImgToWB failed");
}

void ShareWrapper::shareUrlToWB(const char* title, const char* content, const char* url) {
    share("shareUrlToWB", kUrl,
          {HostValue::string(title), HostValue::string(content), HostValue::string(url)},
          "shareUrlToWB failed");
}

void ShareWrapper::shareResult(bool success) {
    // Both outcomes are logged, but an unsuccessful one goes no further.
    ox::log("shareResult %d", success ? 1 : 0);
    if (success)
        giveShareAward();
}
