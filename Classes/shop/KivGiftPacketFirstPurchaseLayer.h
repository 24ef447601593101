#pragma once

#include "kiv/KivScreen.h"

// The first-purchase gift page ("gift_packet_first_purchase.kivi"). It shows its layout and does nothing
// more; nothing in the game opens it.
class KivGiftPacketFirstPurchaseLayer final : public KivScreen<KivGiftPacketFirstPurchaseLayer> {
public:
    // The page, autoreleased; null when the layout cannot be read.
    static KivGiftPacketFirstPurchaseLayer* layer();
    void initialize() {}
};

class KivGiftPacketFirstPurchaseLayerLoader final
    : public KivNodeLoader<KivGiftPacketFirstPurchaseLayerLoader, KivGiftPacketFirstPurchaseLayer> {};
