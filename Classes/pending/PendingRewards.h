#pragma once

#include "pending/PendingReport.h"

namespace ox {
class Layer;
class Scene;
}  // namespace ox

// The reward and event managers, and the screens of theirs, that are not part of the game yet.
namespace pending {

// DirectManager::createInstance() / deleteInstance()
void directManager(Singleton request);

// The screens the HUD opens. Null: nothing is shown.
// KivDirectMainScene::scene(tab), pushed.
ox::Scene* kivDirectMainScene(int tab);
// KivMailLayer::layer(), added to the HUD.
ox::Layer* kivMailLayer();

}  // namespace pending
