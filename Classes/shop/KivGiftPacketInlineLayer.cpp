/*
 * Shows one bundle's offer inside a tab page and starts its purchase. layer chooses the layout by
 * package and variant, then initialize sets the tips control and decides between the buy button
 * and the bought mark. onBuy repeats the promotion check, tests the room for pet cages and only
 * then looks up the product to buy.
 */
#include "shop/KivGiftPacketInlineLayer.h"

#include "User.h"
#include "kiv/KivOwnTips.h"
#include "kiv/KivTipsCtrl.h"
#include "shop/ShopUi.h"

namespace {

// Without a user the bundle counts as not bought.
bool promotionBought() {
    const User* user = User::getInstance();
    return user && user->isGiftPackagePurchased(GIFT_PACKAGE_PROMOTION);
}

}  // namespace

const std::vector<KivGiftPacketInlineLayer::Member> KivGiftPacketInlineLayer::kMembers = {
    KIV_MEMBER("tips_ctrl", m_tipsCtrl),
    KIV_MEMBER("buy_btn", m_buyBtn),
    KIV_MEMBER("buyed", m_buyed),
};

const std::vector<KivSelector> KivGiftPacketInlineLayer::kSelectors = {
    KIV_SELECTOR("on_buy", onBuy),
};

const char* KivGiftPacketInlineLayer::layoutOf(GIFT_PACKAGE_TYPE package, bool shop) {
    switch (package) {
        case GIFT_PACKAGE_ACTIVITY:
            return shop ? "gift_packet_activity_inline_shop.kivi" : "gift_packet_activity_inline.kivi";
        case GIFT_PACKAGE_PROMOTION:
            return shop ? "gift_packet_special_rate_shop.kivi" : "gift_packet_special_rate.kivi";
        case GIFT_PACKAGE_TUHAO:
            return shop ? "gift_packet_tuhao_inline_shop.kivi" : "gift_packet_tuhao_inline.kivi";
        default:
            return nullptr;
    }
}

KivGiftPacketInlineLayer* KivGiftPacketInlineLayer::layer(GIFT_PACKAGE_TYPE package, bool shop) {
    const char* layout = layoutOf(package, shop);
    if (!layout)
        return nullptr;
    KivGiftPacketInlineLayer* offer = fromLayout(layout);
    if (offer)
        offer->initialize(package);
    return offer;
}

void KivGiftPacketInlineLayer::initialize(GIFT_PACKAGE_TYPE package) {
    m_package = package;
    m_tipsCtrl = kiv::ownTipsInPlaceOf(m_tipsCtrl);
    // Only the promotion bundle can come out as bought; the other packages keep their buy button
    // whatever the user has purchased.
    const bool bought = package == GIFT_PACKAGE_PROMOTION && promotionBought();
    shopui::setShown(m_buyBtn, !bought);
    shopui::setShown(m_buyed, bought);
}

void KivGiftPacketInlineLayer::onBuy(ox::Ref*, unsigned int) {
    // Asked again at the tap, because the button was set when the offer was built and the bundle
    // may have been bought since.
    if (m_package == GIFT_PACKAGE_PROMOTION && promotionBought()) {
        shopui::showTips(m_tipsCtrl, "GiftPackagePurchased");
        return;
    }
    if (shopui::petCagesFull()) {
        shopui::showTips(m_tipsCtrl, "can_not_add_pet_cage");
        return;
    }
    GiftPackageDbInfo row;
    row.id = m_package;
    // The product id comes from the row with this package's id; if that cannot be loaded, the tap
    // does nothing.
    if (GiftPackageDb::loadDbInfo(row))
        shopui::buyProduct(row.productId);
}
