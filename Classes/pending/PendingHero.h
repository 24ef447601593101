#pragma once

namespace ox {
class Scene;
}

// The hero's screens.
namespace pending {

// KivPlayerScene::scene(), pushed by the HUD: null, no hero profile is pushed.
ox::Scene* kivPlayerScene();

}  // namespace pending
