#pragma once

#include "pending/PendingReport.h"

namespace ox {
class Layer;
class Scene;
}  // namespace ox

// The reward and event managers, and the screens of theirs, that are not part of the game yet.
namespace pending {

// BAchievementManager::createInstance() / deleteInstance()
void bAchievementManager(Singleton request);

// The screens the HUD opens. Null: nothing is shown.
// KivAchievementLayer::layer(), added to the running scene.
ox::Layer* kivAchievementLayer();

}  // namespace pending
