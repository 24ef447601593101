#pragma once

namespace ox {
class Layer;
}

// The battle screen the map shows: the defeat hint in the home town after a lost battle.
namespace pending {

// KivBattleLoseHintLayer::layer(): null, no hint is shown.
ox::Layer* kivBattleLoseHintLayer();

}  // namespace pending
