#pragma once

namespace ox {
class Layer;
}

class KivJewelLayerEvent;

// What the equipment scene opens that is not part of the game yet. Each is reached through one function here
// that reports the request in the event log as "hero <Class>::<call> not built" and gives the neutral answer.
namespace EquipLaterLink {

// KivEquipJewelLayer::layer(listener): the jewel page of the equipment scene. Null: the tab has no page.
ox::Layer* equipJewelLayer(KivJewelLayerEvent* listener);

}  // namespace EquipLaterLink
