#include "UmengWrapper.h"

#include "analytics/MobClickCpp.h"
#include "base/Director.h"
#include "base/Scheduler.h"

std::string UmengWrapper::getCustomProperty(const char* /*name*/) {
    return std::string();
}

namespace {

const char* const kUmengAppKey = "5f3a9c1e7b2d4a6c8e0f1a2b";
const char* const kUmengChannel = "wimble";

// Gives the analytics library its per-frame step on the engine's scheduler.
class UmengTicker final {
public:
    void update(float dt) { umeng::MobClickCpp::mainloop(dt); }
};

UmengTicker g_umengTicker;

}  // namespace

void UmengWrapper::init() {
    ox::Director::getInstance()->getScheduler()->scheduleUpdate(&g_umengTicker, 0,
                                                                [](float dt) { g_umengTicker.update(dt); });
    umeng::MobClickCpp::doNotCallItFromYourCode(kUmengAppKey, kUmengChannel);
}

void UmengWrapper::applicationDidEnterBackground() {
    umeng::MobClickCpp::applicationDidEnterBackground();
}

void UmengWrapper::applicationWillEnterForeground() {
    umeng::MobClickCpp::applicationWillEnterForeground();
}
