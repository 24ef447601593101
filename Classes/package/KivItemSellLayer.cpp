/*
 * Lets the player pick a count and redraws the price, the total and the count after each change.
 * The add, sub and max handlers alter m_sellCount and then call updateUi, which does all the label
 * writing. The sale itself is kept apart: sell is static and works only from its arguments, so an
 * opener can call it with the popup's item id and count.
 */
#include "package/KivItemSellLayer.h"

#include <string>

#include "BItemBox.h"
#include "Helper.h"
#include "TextDb.h"
#include "base/EventLog.h"
#include "battle/TeamUi.h"
#include "kiv/KivItemRows.h"
#include "label/LabelTTF.h"
#include "sprite/Sprite.h"

const std::vector<KivItemSellLayer::Member> KivItemSellLayer::kMembers = {
    KIV_MEMBER("icon", m_icon),
    KIV_MEMBER("piece_flag", m_pieceFlag),
    KIV_MEMBER("name", m_name),
    KIV_MEMBER("has", m_has),
    KIV_MEMBER("price_coin", m_priceCoin),
    KIV_MEMBER("sell_count", m_sellCountLabel),
    KIV_MEMBER("total_coin", m_totalCoin),
};

const std::vector<KivSelector> KivItemSellLayer::kSelectors = {
    KIV_SELECTOR("on_ok", onOk),   KIV_SELECTOR("on_close", onClose), KIV_SELECTOR("on_add", onAdd),
    KIV_SELECTOR("on_sub", onSub), KIV_SELECTOR("on_max", onMax),
};

KivItemSellLayer* KivItemSellLayer::layer(unsigned itemId, KivItemSellLayerEvent* listener) {
    KivItemSellLayer* popup = fromLayout("item_sell.kivi");
    if (!popup)
        return nullptr;
    popup->m_itemId = itemId;
    popup->m_listener = listener;
    popup->initialize();
    return popup;
}

void KivItemSellLayer::initialize() {
    updateUi();
}

bool KivItemSellLayer::sell(unsigned itemId, int count) {
    BItemBox* box = BItemBox::getInstance();
    // Coins only for what was really taken out of the bag.
    if (!box || !box->deleteItem(itemId, count))
        return false;
    // The price comes from the item's row, not from the popup's labels: 3 pieces at 20 pay 60
    // coins.
    const int coins = count * kiv::itemRow(itemId).sellingPrice;
    box->addCoin(coins, ADD_COIN_SELL_ITEM);
    ox::EventLog::emit("hero", "sold " + std::to_string(count) + " of " + std::to_string(itemId) + " for " +
                                   std::to_string(coins) + " coins");
    return true;
}

// Asked of the bag on each call and not stored, so the upper limit follows a bag that changes
// while the popup is open.
int KivItemSellLayer::ownedCount() const {
    const BItemBox* box = BItemBox::getInstance();
    return box ? box->getItemCount(m_itemId) : 0;
}

void KivItemSellLayer::updateUi() {
    const BItemDbInfo item = kiv::itemRow(m_itemId);
    const int owned = ownedCount();
    kiv::showWhole(m_icon, kiv::itemIcon(item));
    teamui::setText(m_name, item.name);
    teamui::setText(m_has, formatTextString(TextDb::getText("EquipmentHas").c_str(), owned));
    teamui::setText(m_priceCoin, std::to_string(item.sellingPrice));
    // With a price of 20, 3 chosen and 7 owned, the total reads 60 and the count label "3/7".
    teamui::setText(m_totalCoin, std::to_string(item.sellingPrice * m_sellCount));
    teamui::setText(m_sellCountLabel, std::to_string(m_sellCount) + "/" + std::to_string(owned));
}

// The count is not passed along, so the popup must still exist when the listener reads it.
void KivItemSellLayer::onOk(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    if (m_listener)
        m_listener->onItemSellLayerOk();
}

void KivItemSellLayer::onClose(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    if (m_listener)
        m_listener->onItemSellLayerClose();
}

void KivItemSellLayer::onAdd(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    // Tested before the step: with 7 owned, a press at 7 changes nothing.
    if (m_sellCount < ownedCount())
        ++m_sellCount;
    updateUi();
}

void KivItemSellLayer::onSub(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    // Lowered only from above 1, so this button does not bring the count down to 0.
    if (m_sellCount > 1)
        --m_sellCount;
    updateUi();
}

void KivItemSellLayer::onMax(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    m_sellCount = ownedCount();
    updateUi();
}
