/*
 * Fills one cell of the timed list and routes its three buttons. The single layout holds the parts
 * of all three variants, and updateUi() picks one from the package's id or product id. layer()
 * stores the package and the listener before calling updateUi(), which reads the package. Of the
 * buttons, one starts a payment, one shows a video, and one asks the listener to change tabs.
 */
#include "shop/KivTimeGiftItem.h"

#include <cstring>
#include <initializer_list>
#include <string>

#include "TextDb.h"
#include "VideoAdWrapper.h"
#include "label/LabelTTF.h"
#include "scene/Layer.h"
#include "shop/ShopUi.h"
#include "sprite/Sprite.h"

const std::vector<KivTimeGiftItem::Member> KivTimeGiftItem::kMembers = {
    KIV_MEMBER("free_coin_title", m_freeCoinTitle),
    KIV_MEMBER("special_sell_title", m_specialSellTitle),
    KIV_MEMBER("normal_title", m_normalTitle),
    KIV_MEMBER("selling_price", m_sellingPrice),
    KIV_MEMBER("gift_icon", m_giftIcon),
    KIV_MEMBER("free_coin_bottom", m_freeCoinBottom),
    KIV_MEMBER("special_sell_bottom", m_specialSellBottom),
    KIV_MEMBER("normal_bottom", m_normalBottom),
    KIV_MEMBER("xing_ding_effect", m_xingDingEffect),
};

const std::vector<KivSelector> KivTimeGiftItem::kSelectors = {
    KIV_SELECTOR("on_play_video", onPlayVideo),
    KIV_SELECTOR("on_goto_time_package", onGotoTimePackage),
    KIV_SELECTOR("on_buy", onBuy),
};

KivTimeGiftItem* KivTimeGiftItem::layer(KivTimeGiftItemEvent* listener, GiftPackageDbInfo package) {
    KivTimeGiftItem* cell = fromLayout("time_gift_item.kivi");
    if (!cell)
        return nullptr;
    cell->m_listener = listener;
    cell->m_package = package;
    cell->updateUi();
    return cell;
}

bool KivTimeGiftItem::isDiscountEntry() const {
    // Compares the characters, since the product id and the constant need not share an address.
    // The product id must not be null.
    return std::strcmp(m_package.productId, kDiscountEntry) == 0;
}

void KivTimeGiftItem::updateUi() {
    // Everything that differs between variants is hidden first, so each branch below names only
    // what it shows and no part of another variant stays visible.
    for (ox::Node* part : std::initializer_list<ox::Node*>{
             m_freeCoinTitle, m_specialSellTitle, m_normalTitle, m_freeCoinBottom, m_specialSellBottom,
             m_normalBottom, m_xingDingEffect})
        shopui::setShown(part, false);
    shopui::showImage(m_giftIcon, m_package.icon);
    shopui::showNumber(m_sellingPrice, m_package.price);
    const std::string title = TextDb::getText(m_package.title);
    // The free coins are recognised by id and tested first; the sale entry is recognised by its
    // product id, and whatever remains is an ordinary package.
    if (m_package.id == GIFT_PACKAGE_FREE_COIN) {
        shopui::showText(m_freeCoinTitle, title);
        shopui::setShown(m_freeCoinTitle, true);
        shopui::setShown(m_freeCoinBottom, true);
    } else if (isDiscountEntry()) {
        shopui::showText(m_specialSellTitle, title);
        shopui::setShown(m_specialSellTitle, true);
        shopui::setShown(m_specialSellBottom, true);
        shopui::setShown(m_xingDingEffect, true);
    } else {
        shopui::showText(m_normalTitle, title);
        shopui::setShown(m_normalTitle, true);
        shopui::setShown(m_normalBottom, true);
    }
}

void KivTimeGiftItem::onBuy(ox::Ref*, unsigned int) {
    // The check comes before the payment starts, so a player without room for the pet is told so
    // instead of being charged. Other packages skip it.
    if (m_package.id == GIFT_PACKAGE_XUANWU && shopui::petCagesFull()) {
        shopui::showTips(nullptr, "can_not_add_pet_cage");
        return;
    }
    shopui::buyProduct(m_package.productId);
}

void KivTimeGiftItem::onPlayVideo(ox::Ref*, unsigned int) {
    VideoAdWrapper* video = VideoAdWrapper::getInstance();
    // The message covers both a missing wrapper and one with no video ready. No coins are added
    // here.
    if (video && video->isHaveVideo()) {
        video->showAd(false);
        return;
    }
    shopui::showTips(nullptr, "HasNotVideo");
}

void KivTimeGiftItem::onGotoTimePackage(ox::Ref*, unsigned int) {
    if (m_listener)
        m_listener->onKivTimeGiftItemGotoTimePackage();
}
