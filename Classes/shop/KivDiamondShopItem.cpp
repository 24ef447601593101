/*
 * Shows one item of the diamond shop as a cell and passes the player's selection on to its
 * listener, which decides what happens next. The cell keeps just the item id and looks the row up
 * again at each updateUi, so the id has to be set before the first one.
 */
#include "shop/KivDiamondShopItem.h"

#include "controls/ControlButton.h"
#include "kiv/KivEquipmentCtrl.h"
#include "kiv/KivItemRows.h"
#include "label/LabelTTF.h"
#include "shop/ShopUi.h"

const std::vector<KivDiamondShopItem::Member> KivDiamondShopItem::kMembers = {
    KIV_MEMBER("select", m_select),   KIV_MEMBER("name", m_name), KIV_MEMBER("desc", m_desc),
    KIV_MEMBER("diamond", m_diamond), KIV_MEMBER("icon", m_icon), KIV_MEMBER("hint", m_hint),
};

const std::vector<KivSelector> KivDiamondShopItem::kSelectors = {
    KIV_SELECTOR("on_select", onSelect),
};

KivDiamondShopItem* KivDiamondShopItem::layer(unsigned itemId, KivDiamondShopItemEvent* listener) {
    KivDiamondShopItem* cell = fromLayout("shop_item.kivi");
    if (!cell)
        return nullptr;
    cell->m_itemId = itemId;
    cell->m_listener = listener;
    cell->updateUi();
    return cell;
}

void KivDiamondShopItem::updateUi() {
    const BItemDbInfo row = kiv::itemRow(m_itemId);
    shopui::showText(m_name, row.name);
    // Icon and rarity frame only: no count.
    if (m_icon)
        m_icon->initialize(m_itemId, 0);
    shopui::showNumber(m_diamond, row.diamondPrice);
    shopui::showText(m_desc, row.desc);
}

// The control event is not examined, so whichever event the layout binds to this selector counts
// as a selection.
void KivDiamondShopItem::onSelect(ox::Ref*, unsigned int) {
    if (m_listener)
        m_listener->onKivDiamondShopItemSelect(m_itemId);
}
