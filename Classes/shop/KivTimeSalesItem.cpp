/*
 * Builds one sale cell and sends its purchase to the store. The factory loads the layout, stores
 * the package id and only then fills the cell, because updateUi reads both rows from that id. The
 * row kept from filling supplies the product id when on_buy fires.
 */
#include "shop/KivTimeSalesItem.h"

#include "label/LabelTTF.h"
#include "shop/GiftPackageManager.h"
#include "shop/ShopUi.h"
#include "sprite/Sprite.h"

namespace {

// Twins follow the limited-time list (the free coins included) by its length less one: twin = id + 5.
unsigned discountedPackage(unsigned twin) {
    const GiftPackageManager* rotation = GiftPackageManager::getInstance();
    // A list of 6 gives an offset of 5, so twin 13 maps to package 8; without the manager the gap
    // between two enum ids is used instead.
    const int offset = rotation ? rotation->getXianDingPackageCount() - 1 : GIFT_PACKAGE_XS_YUANBAO - GIFT_PACKAGE_YUANBAO;
    return twin - static_cast<unsigned>(offset);
}

}  // namespace

const std::vector<KivTimeSalesItem::Member> KivTimeSalesItem::kMembers = {
    KIV_MEMBER("icon", m_icon),
    KIV_MEMBER("origin_price", m_originPrice),
    KIV_MEMBER("selling_price", m_sellingPrice),
};

const std::vector<KivSelector> KivTimeSalesItem::kSelectors = {
    KIV_SELECTOR("on_buy", onBuy),
};

KivTimeSalesItem* KivTimeSalesItem::layer(GIFT_PACKAGE_TYPE package) {
    KivTimeSalesItem* cell = fromLayout("time_sales_item.kivi");
    if (!cell)
        return nullptr;
    cell->m_package = package;
    cell->updateUi();
    return cell;
}

void KivTimeSalesItem::updateUi() {
    m_row.id = m_package;
    if (!GiftPackageDb::loadDbInfo(m_row))
        return;
    GiftPackageDbInfo origin;
    origin.id = discountedPackage(m_package);
    GiftPackageDb::loadDbInfo(origin);
    shopui::showImage(m_icon, m_row.icon);
    shopui::showNumber(m_originPrice, origin.price);
    shopui::showNumber(m_sellingPrice, m_row.price);
}

void KivTimeSalesItem::onBuy(ox::Ref*, unsigned int) {
    if (m_package == GIFT_PACKAGE_XS_XUANWU && shopui::petCagesFull()) {
        shopui::showTips(nullptr, "can_not_add_pet_cage");
        return;
    }
    // A row with an empty product id starts no purchase.
    if (m_row.productId[0] != '\0')
        shopui::buyProduct(m_row.productId);
}
