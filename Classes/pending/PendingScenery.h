#pragma once

#include <string>

#include "pending/PendingReport.h"

// The scenery grid mini-game and the companions' affection.
namespace pending {

// SceneryManager::createInstance() / deleteInstance() / update(dt)
void sceneryManager(TimedSingleton request);
// IntimacyManager::createInstance() / deleteInstance()
void intimacyManager(Singleton request);

// A companion's current affection level: its number and its name.
struct IntimacyLevel {
    int level = 0;
    std::string name;
};
// IntimacyManager::getCurInitmacyLevelDbInfo(row, roleId) and getCurIntimacyName(roleId): level 0 and no name
// for every companion. Asked whenever jewel holes and hints are worked out, so reported once per game.
IntimacyLevel intimacyManager(unsigned roleId);

}  // namespace pending
