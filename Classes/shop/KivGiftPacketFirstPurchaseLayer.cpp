/*
 * Loads the page from its layout and runs initialize only if the load succeeded.
 */
#include "shop/KivGiftPacketFirstPurchaseLayer.h"

KivGiftPacketFirstPurchaseLayer* KivGiftPacketFirstPurchaseLayer::layer() {
    KivGiftPacketFirstPurchaseLayer* page = fromLayout("gift_packet_first_purchase.kivi");
    if (page)
        page->initialize();
    return page;
}
