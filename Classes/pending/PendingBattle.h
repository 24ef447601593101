#pragma once

namespace ox {
class Layer;
class Scene;
}  // namespace ox

// The battle screens the map reaches.
namespace pending {

// KivBattleScene::scene(mapId, index, battleType, flag): null, no battle is pushed. Whoever plays the
// battle's part writes its result into the world layer (state 5 and the result), as the battle scene does.
ox::Scene* kivBattleScene(unsigned mapId, unsigned index, int battleType, bool flag);

// KivBattleLoseHintLayer::layer(): null, no hint is shown.
ox::Layer* kivBattleLoseHintLayer();

}  // namespace pending
