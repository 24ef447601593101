/*
 * Offers one diamond pack for a given shortage and hands its product id to the store purchase. The
 * pack is chosen once, when the popup is initialized, and its id is kept until the player buys or
 * closes; both choices remove the popup without waiting for the purchase to complete.
 */
#include "shop/KivDiamondQuickBuyLayer.h"

#include <vector>

#include "Helper.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "label/LabelTTF.h"
#include "scene/Scene.h"
#include "shop/ShopUi.h"

const std::vector<KivDiamondQuickBuyLayer::Member> KivDiamondQuickBuyLayer::kMembers = {
    KIV_MEMBER("lack_diamond", m_lackDiamond),
    KIV_MEMBER("diamond", m_diamond),
    KIV_MEMBER("rmb", m_rmb),
};

const std::vector<KivSelector> KivDiamondQuickBuyLayer::kSelectors = {
    KIV_SELECTOR("on_buy", onBuy),
    KIV_SELECTOR("on_close", onClose),
};

KivDiamondQuickBuyLayer* KivDiamondQuickBuyLayer::layer(int diamondsNeeded) {
    KivDiamondQuickBuyLayer* popup = fromLayout("diamond_quick_buy.kivi");
    if (popup)
        popup->initialize(diamondsNeeded);
    return popup;
}

KivDiamondQuickBuyLayer* KivDiamondQuickBuyLayer::openOver(ox::Node* parent, int diamondsNeeded) {
    if (!parent)
        parent = ox::Director::getInstance()->getRunningScene();
    if (!parent)
        return nullptr;
    KivDiamondQuickBuyLayer* popup = layer(diamondsNeeded);
    if (!popup)
        return nullptr;
    parent->addChild(popup, Helper::getChildMaxZOrder(parent) + 1);
    ox::EventLog::emit("shop", "diamond quick buy " + std::to_string(diamondsNeeded) + " offers " +
                                   popup->getProductId());
    return popup;
}

bool KivDiamondQuickBuyLayer::packForNeed(int diamondsNeeded, IapDbInfo& pack) {
    std::vector<IapDbInfo> packs;
    IapDb::loadIapDbInfos(packs);
    if (packs.empty())
        return false;
    for (const IapDbInfo& candidate : packs) {
        // The comparison is strict: for a need of 65 the second pack's 60 + 5 = 65 is passed over
        // and the third, with 110, is offered.
        if (candidate.diamonds + candidate.bonus > diamondsNeeded) {
            pack = candidate;
            return true;
        }
    }
    pack = packs.back();
    return true;
}

void KivDiamondQuickBuyLayer::initialize(int diamondsNeeded) {
    m_need = diamondsNeeded;
    shopui::showNumber(m_lackDiamond, diamondsNeeded);
    IapDbInfo pack;
    // Without a pack the product id stays empty, and onBuy then closes the popup without starting
    // a purchase.
    if (!packForNeed(diamondsNeeded, pack))
        return;
    m_productId = pack.productId;
    shopui::showNumber(m_diamond, pack.diamonds + pack.bonus);
    shopui::showNumber(m_rmb, pack.price);
}

void KivDiamondQuickBuyLayer::onBuy(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    // The purchase is started before the removal because it reads the id out of this popup, which
    // removeFromParent may destroy once its parent lets go of it.
    if (!m_productId.empty())
        shopui::buyProduct(m_productId.c_str());
    removeFromParent();
}

void KivDiamondQuickBuyLayer::onClose(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    removeFromParent();
}
