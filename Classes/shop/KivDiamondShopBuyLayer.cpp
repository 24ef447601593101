/*
 * Lets the player choose how many of one item to buy and shows the resulting total. Each button
 * changes the count through setBuyCount, which redraws the whole popup, so the owned count and
 * both prices are read afresh with it. No diamonds are spent here: the listener is told of the
 * decision and can read the item and count from the popup.
 */
#include "shop/KivDiamondShopBuyLayer.h"

#include "BItemBox.h"
#include "Helper.h"
#include "TextDb.h"
#include "controls/Control.h"
#include "kiv/KivItemRows.h"
#include "kiv/KivOwnTips.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "shop/ShopUi.h"
#include "sprite/Sprite.h"

const std::vector<KivDiamondShopBuyLayer::Member> KivDiamondShopBuyLayer::kMembers = {
    KIV_MEMBER("icon", m_icon),
    KIV_MEMBER("name", m_name),
    KIV_MEMBER("desc", m_desc),
    KIV_MEMBER("has", m_has),
    KIV_MEMBER("price_diamond", m_priceDiamond),
    KIV_MEMBER("buy_count", m_buyCountLabel),
    KIV_MEMBER("total_diamond", m_totalDiamond),
    KIV_MEMBER("tips_ctrl", m_tipsCtrl),
};

const std::vector<KivSelector> KivDiamondShopBuyLayer::kSelectors = {
    KIV_SELECTOR("on_ok", onOk),   KIV_SELECTOR("on_close", onClose),   KIV_SELECTOR("on_add", onAdd),
    KIV_SELECTOR("on_add_add", onAddAdd), KIV_SELECTOR("on_sub", onSub), KIV_SELECTOR("on_big_sub", onSubSub),
};

KivDiamondShopBuyLayer* KivDiamondShopBuyLayer::layer(unsigned itemId, KivDiamondShopBuyLayerEvent* listener) {
    KivDiamondShopBuyLayer* popup = fromLayout("diamond_shop_buy.kivi");
    if (!popup)
        return nullptr;
    // The item id must be set before updateUi, which looks up the row by it.
    popup->m_itemId = itemId;
    popup->m_listener = listener;
    popup->m_tipsCtrl = kiv::ownTipsInPlaceOf(popup->m_tipsCtrl);
    popup->updateUi();
    return popup;
}

int KivDiamondShopBuyLayer::getTotalDiamonds() const {
    return m_diamondPrice * m_buyCount;
}

void KivDiamondShopBuyLayer::updateUi() {
    const BItemDbInfo row = kiv::itemRow(m_itemId);
    // Stored before the labels are filled because getTotalDiamonds multiplies this field: at a
    // price of 30 and a count of 3 the total shows 90.
    m_diamondPrice = row.diamondPrice;
    if (m_icon)
        kiv::showWhole(m_icon, kiv::itemIcon(row));
    shopui::showText(m_name, row.name);
    shopui::showText(m_desc, row.desc);
    const BItemBox* box = BItemBox::getInstance();
    char has[256] = {};
    formatText(has, sizeof has, TextDb::getText("EquipmentHas").c_str(), box ? box->getItemCount(m_itemId) : 0);
    shopui::showText(m_has, has);
    shopui::showNumber(m_priceDiamond, row.diamondPrice);
    shopui::showNumber(m_totalDiamond, getTotalDiamonds());
    shopui::showNumber(m_buyCountLabel, m_buyCount);
}

void KivDiamondShopBuyLayer::setBuyCount(int count) {
    m_buyCount = count;
    updateUi();
}

void KivDiamondShopBuyLayer::onAdd(ox::Ref*, unsigned int) {
    setBuyCount(m_buyCount + 1);
}

void KivDiamondShopBuyLayer::onAddAdd(ox::Ref*, unsigned int) {
    setBuyCount(m_buyCount + 10);
}

void KivDiamondShopBuyLayer::onSub(ox::Ref*, unsigned int) {
    if (m_buyCount > 1)
        setBuyCount(m_buyCount - 1);
}

void KivDiamondShopBuyLayer::onSubSub(ox::Ref*, unsigned int) {
    // From 25 the count drops to 15; from 10 it becomes 1, where a plain subtraction would reach
    // 0.
    setBuyCount(m_buyCount > 10 ? m_buyCount - 10 : 1);
}

void KivDiamondShopBuyLayer::onOk(ox::Ref*, unsigned int) {
    const BItemBox* box = BItemBox::getInstance();
    // Owning exactly the total is enough. A missing inventory counts as too few diamonds, so the
    // listener is not called.
    if (!box || box->getDiamond() < getTotalDiamonds()) {
        shopui::showTips(m_tipsCtrl, "NotEnoughDiamonds");
        return;
    }
    // The listener may remove the popup during this call, so nothing after it touches a member.
    if (m_listener)
        m_listener->onKivDiamondShopBuyLayerOk();
}

void KivDiamondShopBuyLayer::onClose(ox::Ref*, unsigned int controlEvent) {
    if (controlEvent != ox::ControlEvent::TouchUpInside)
        return;
    if (m_listener)
        m_listener->onKivDiamondShopBuyLayerClose();
}
