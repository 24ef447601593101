#pragma once

#include "pending/PendingReport.h"

// The reward and event managers that are not part of the game yet.
namespace pending {

// BAchievementManager::createInstance() / deleteInstance()
void bAchievementManager(Singleton request);
// DirectManager::createInstance() / deleteInstance()
void directManager(Singleton request);

}  // namespace pending
