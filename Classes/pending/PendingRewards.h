#pragma once

#include "pending/PendingReport.h"

namespace ox {
class Scene;
}  // namespace ox

// The reward and event managers, and the screens of theirs, that are not part of the game yet.
namespace pending {

// The screens the HUD opens. Null: nothing is shown.
// KivDirectMainScene::scene(tab), pushed.
ox::Scene* kivDirectMainScene(int tab);

}  // namespace pending
