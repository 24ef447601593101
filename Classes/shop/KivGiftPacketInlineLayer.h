#pragma once

#include "kiv/KivScreen.h"
#include "shop/GiftPackageDb.h"

class KivTipsCtrl;

namespace ox {
class Node;
}

// The inline offer of one bundle, a page of the gift-packet tabs: the benefits variant
// ("gift_packet_activity_inline.kivi", "gift_packet_special_rate.kivi", "gift_packet_tuhao_inline.kivi")
// or the shop variant (the same names ending "_shop"). The promotion bundle (2) sells once: once bought it
// shows its "buyed" mark instead of the buy button. The marks are read when the offer is built.
class KivGiftPacketInlineLayer final : public KivScreen<KivGiftPacketInlineLayer> {
public:
    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The layout of a bundle's offer in a variant; null for any other package.
    static const char* layoutOf(GIFT_PACKAGE_TYPE package, bool shop);
    // The offer, autoreleased; null for a package other than 1 to 3 or an unreadable layout.
    static KivGiftPacketInlineLayer* layer(GIFT_PACKAGE_TYPE package, bool shop);

    void initialize(GIFT_PACKAGE_TYPE package);

    // "GiftPackagePurchased" for the promotion bundle bought before, "can_not_add_pet_cage" at 100 pet cages
    // or more; otherwise starts the purchase.
    void onBuy(ox::Ref* sender, unsigned int controlEvent);

    GIFT_PACKAGE_TYPE getPackage() const { return m_package; }
    KivTipsCtrl* getTipsCtrl() const { return m_tipsCtrl; }

private:
    KivTipsCtrl* m_tipsCtrl = nullptr;
    ox::Node* m_buyBtn = nullptr;
    ox::Node* m_buyed = nullptr;
    GIFT_PACKAGE_TYPE m_package = GIFT_PACKAGE_ACTIVITY;
};

class KivGiftPacketInlineLayerLoader final
    : public KivNodeLoader<KivGiftPacketInlineLayerLoader, KivGiftPacketInlineLayer> {};
