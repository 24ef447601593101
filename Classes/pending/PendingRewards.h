#pragma once

#include "pending/PendingReport.h"

// The shop, reward and event managers, and the two operations the activity and prize-mission managers do not
// have yet.
namespace pending {

// BAchievementManager::createInstance() / deleteInstance()
void bAchievementManager(Singleton request);
// MailManager::createInstance() / deleteInstance()
void mailManager(Singleton request);
// DirectManager::createInstance() / deleteInstance()
void directManager(Singleton request);
// PrizeMissionManager::update(dt)
void prizeMissionManagerUpdate();

}  // namespace pending
