#pragma once

#include "pending/PendingReport.h"

// The scenery grid mini-game and the companions' affection.
namespace pending {

// SceneryManager::createInstance() / deleteInstance() / update(dt)
void sceneryManager(TimedSingleton request);
// IntimacyManager::createInstance() / deleteInstance()
void intimacyManager(Singleton request);

}  // namespace pending
