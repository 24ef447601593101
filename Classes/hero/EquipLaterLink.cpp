/*
 * Answers the request for a jewel page by reporting it as pending and returning no layer.
 */
#include "hero/EquipLaterLink.h"

#include "pending/PendingReport.h"

namespace EquipLaterLink {

ox::Layer* equipJewelLayer(KivJewelLayerEvent* /*listener*/) {
    pending::report("hero", "KivEquipJewelLayer::layer(listener)");
    return nullptr;
}

}  // namespace EquipLaterLink
