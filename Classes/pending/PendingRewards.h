#pragma once

#include "pending/PendingReport.h"

// The shop, reward and event managers, and the two operations the activity and prize-mission managers do not
// have yet.
namespace pending {

// BAchievementManager::createInstance() / deleteInstance()
void bAchievementManager(Singleton request);
// BenefitGiftPacketManager::createInstance() / deleteInstance() / update(dt)
void benefitGiftPacketManager(TimedSingleton request);
// GiftPackageManager::createInstance() / deleteInstance() / update(dt)
void giftPackageManager(TimedSingleton request);
// ReputationManager::createInstance() / deleteInstance()
void reputationManager(Singleton request);
// MailManager::createInstance() / deleteInstance()
void mailManager(Singleton request);
// DirectManager::createInstance() / deleteInstance()
void directManager(Singleton request);
// LuckyBagManager::createInstance() / deleteInstance() / update(dt)
void luckyBagManager(TimedSingleton request);
// ActivityReferenceEconomyDb::createInstance() / deleteInstance()
void activityReferenceEconomyDb(Singleton request);
// ActivityManager::update(dt)
void activityManagerUpdate();
// PrizeMissionManager::update(dt)
void prizeMissionManagerUpdate();

}  // namespace pending
