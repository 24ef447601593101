#include "pending/PendingRewards.h"

namespace pending {
namespace {
const char* const kArea = "rewards";
}

void bAchievementManager(Singleton request) {
    report(kArea, "BAchievementManager", request);
}

void benefitGiftPacketManager(TimedSingleton request) {
    report(kArea, "BenefitGiftPacketManager", request);
}

void giftPackageManager(TimedSingleton request) {
    report(kArea, "GiftPackageManager", request);
}

void reputationManager(Singleton request) {
    report(kArea, "ReputationManager", request);
}

void mailManager(Singleton request) {
    report(kArea, "MailManager", request);
}

void directManager(Singleton request) {
    report(kArea, "DirectManager", request);
}

void luckyBagManager(TimedSingleton request) {
    report(kArea, "LuckyBagManager", request);
}

void activityReferenceEconomyDb(Singleton request) {
    report(kArea, "ActivityReferenceEconomyDb", request);
}

void activityManagerUpdate() {
    reportOncePerGame(kArea, "ActivityManager::update(dt)");
}

void prizeMissionManagerUpdate() {
    reportOncePerGame(kArea, "PrizeMissionManager::update(dt)");
}

}  // namespace pending
