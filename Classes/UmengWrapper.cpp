/*
 * Forwards the game's reports along two routes. Level, purchase, item and payment calls go
 * straight to the MobClickCpp library, which init starts and hooks to the scheduler for its frame
 * step. Named events and remote values instead become HostBridge calls, with a Java method name, a
 * JNI signature and a list of arguments.
 */
#include "UmengWrapper.h"

#include <vector>

#include "GameConfigDb.h"
#include "HostBridge.h"
#include "analytics/MobClickCpp.h"
#include "base/Director.h"
#include "base/Log.h"
#include "base/Scheduler.h"

namespace {

// The application key is a setting of the packaged game, not part of the code.
const char* const kAppKeySetting = "UmengAppKey";
const char* const kChannel = "wimble";

// Gives the analytics library its per-frame step on the engine's scheduler.
class UmengTicker final {
public:
    void update(float dt) { umeng::MobClickCpp::mainloop(dt); }
};

// Lives at namespace scope because the scheduler is handed its address and calls it on later
// frames.
UmengTicker g_umengTicker;

}  // namespace

void UmengWrapper::init() {
    ox::Director::getInstance()->getScheduler()->scheduleUpdate(&g_umengTicker, 0,
                                                                [](float dt) { g_umengTicker.update(dt); });
    std::string appKey = GameConfigDb::getStringValue(kAppKeySetting);
    // A missing key is only logged; the library is still started, with an empty key.
    if (appKey.empty())
        ox::logError("UmengWrapper::init: no analytics key (game_config \"%s\")", kAppKeySetting);
    umeng::MobClickCpp::doNotCallItFromYourCode(appKey.c_str(), kChannel);
}

void UmengWrapper::applicationDidEnterBackground() {
    umeng::MobClickCpp::applicationDidEnterBackground();
}

void UmengWrapper::applicationWillEnterForeground() {
    umeng::MobClickCpp::applicationWillEnterForeground();
}

void UmengWrapper::end() {
    umeng::MobClickCpp::end();
}

void UmengWrapper::startLevel(const char* name) {
    umeng::MobClickCpp::startLevel(name);
}

void UmengWrapper::failLevel(const char* name) {
    umeng::MobClickCpp::failLevel(name);
}

void UmengWrapper::finishLevel(const char* name) {
    umeng::MobClickCpp::finishLevel(name);
}

void UmengWrapper::buy(const char* item, int amount, double price) {
    umeng::MobClickCpp::buy(item, amount, price);
}

void UmengWrapper::useItem(const char* item, int amount, double price) {
    umeng::MobClickCpp::use(item, amount, price);
}

void UmengWrapper::setUserLevel(int level) {
    umeng::MobClickCpp::setUserLevel(level);
}

void UmengWrapper::pay(double cash, int source, double coin) {
    umeng::MobClickCpp::pay(cash, source, coin);
}

// Splits the map into two parallel lists, since the host method takes string arrays: the text at
// index i belongs to the key at index i. For {a: 1, b: 2} the lists are [a, b] and [1, 2].
void UmengWrapper::event(const char* name, std::map<std::string, std::string>* values, int /*counter*/) {
    std::vector<std::string> keys, texts;
    if (values) {
        keys.reserve(values->size());
        texts.reserve(values->size());
        for (const auto& entry : *values) {
            keys.push_back(entry.first);
            texts.push_back(entry.second);
        }
    }
    // The signature stands for a string, two string arrays and no result. The arguments below must
    // keep that number, order and kind.
    HostBridge::call("MobclickAgentEvents", "(Ljava/lang/String;[Ljava/lang/String;[Ljava/lang/String;)V",
                     {ox::HostValue::string(name), ox::HostValue::strings(std::move(keys)),
                      ox::HostValue::strings(std::move(texts))},
                     "UmengWrapper::event failed");
}

std::string UmengWrapper::getCustomProperty(const char* name) {
    ox::HostValue answer;
    // The answer is read only when the call succeeded; a failed call gives the same empty string
    // as a missing value, so callers cannot tell them apart.
    if (!HostBridge::call("getCustomProperty", "(Ljava/lang/String;)Ljava/lang/String;",
                          {ox::HostValue::string(name)}, "getCustomProperty failed", &answer))
        return std::string();
    return HostBridge::toText(answer);
}
