/*
 * Fills a shop cell from one diamond pack and passes a tap on to the listener. The cell starts no
 * purchase itself: onBuy only hands over the product id, and the listener decides what follows.
 */
#include "shop/KivIapItem.h"

#include "TextDb.h"
#include "label/LabelTTF.h"
#include "save/SaveFile.h"
#include "shop/ShopUi.h"
#include "sprite/Sprite.h"

const std::vector<KivIapItem::Member> KivIapItem::kMembers = {
    KIV_MEMBER("name", m_name),   KIV_MEMBER("diamond", m_diamond), KIV_MEMBER("extra_diamond", m_extraDiamond),
    KIV_MEMBER("rmb", m_rmb),     KIV_MEMBER("icon", m_icon),       KIV_MEMBER("extra", m_extra),
};

const std::vector<KivSelector> KivIapItem::kSelectors = {
    KIV_SELECTOR("on_buy", onBuy),
};

KivIapItem* KivIapItem::layer(const IapDbInfo& pack, KivIapItemEvent* listener) {
    KivIapItem* cell = fromLayout("iap_item.kivi");
    if (!cell)
        return nullptr;
    // Has to be set before updateUi, which reads every label and image from it.
    cell->m_pack = pack;
    cell->m_listener = listener;
    cell->updateUi();
    return cell;
}

void KivIapItem::updateUi() {
    // The product id doubles as the text key of the pack's name.
    shopui::showText(m_name, TextDb::getText(m_pack.productId));
    shopui::showImage(m_icon, m_pack.icon);
    shopui::showNumber(m_diamond, m_pack.diamonds);
    // A pack with bonus 0 hides the extra mark; with a bonus of 50 the text below is "50" followed
    // directly by the "Diamond" text.
    shopui::setShown(m_extra, m_pack.bonus > 0);
    shopui::showText(m_extraDiamond, SaveFile::format("%d%s", m_pack.bonus, TextDb::getText("Diamond").c_str()));
    shopui::showNumber(m_rmb, m_pack.price);
}

void KivIapItem::onBuy(ox::Ref*, unsigned int) {
    if (m_listener)
        m_listener->onKivIapItemSelect(m_pack.productId);
}
