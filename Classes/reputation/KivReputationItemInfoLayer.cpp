/*
 * Runs the buy popup for one shop item. layer() stores the item id and the listener, and
 * initialize() fills the icon, labels and price from them and the tables. onBuy() reads the price
 * again, compares it with the coins held by ReputationManager, then takes the coins, adds the item
 * and marks the save. Buying and closing both end in close(), which leaves the removal to the
 * listener if there is one.
 */
#include "reputation/KivReputationItemInfoLayer.h"

#include <string>

#include "BItemBox.h"
#include "Helper.h"
#include "TextDb.h"
#include "base/EventLog.h"
#include "base/Log.h"
#include "kiv/KivItemRows.h"
#include "kiv/KivOwnTips.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "reputation/LoopTaskDb.h"
#include "reputation/ReputationItemDb.h"
#include "reputation/ReputationManager.h"
#include "save/SaveFile.h"
#include "sprite/Sprite.h"

const std::vector<KivReputationItemInfoLayer::Member> KivReputationItemInfoLayer::kMembers = {
    KIV_MEMBER("tips_ctrl", m_tipsCtrl),
    KIV_MEMBER("icon", m_icon),
    KIV_MEMBER("name", m_name),
    KIV_MEMBER("has", m_has),
    KIV_MEMBER("description", m_description),
    KIV_MEMBER("buy_coin", m_buyCoin),
};

// The buy selector's name begins with a blank, as the layouts carry it.
const std::vector<KivSelector> KivReputationItemInfoLayer::kSelectors = {
    KIV_SELECTOR(" on_buy", onBuy),
    KIV_SELECTOR("on_close", onClose),
};

KivReputationItemInfoLayer* KivReputationItemInfoLayer::layer(unsigned itemId,
                                                              KivReputationItemInfoLayerEvent* listener) {
    KivReputationItemInfoLayer* popup = fromLayout("reputation_item_info.kivi");
    if (!popup)
        return nullptr;
    popup->m_itemId = itemId;
    popup->m_listener = listener;
    // Comes after the item id is stored, as what initialize() shows is looked up by m_itemId.
    popup->initialize();
    return popup;
}

void KivReputationItemInfoLayer::initialize() {
    // The control returned here takes the member's place, so the toast in onBuy() goes through it.
    m_tipsCtrl = kiv::ownTipsInPlaceOf(m_tipsCtrl);
    const BItemDbInfo item = kiv::itemRow(m_itemId);
    kiv::showWhole(m_icon, kiv::itemIcon(item));
    if (m_name)
        m_name->setString(item.name);
    if (m_has) {
        const BItemBox* box = BItemBox::getInstance();
        // Without an inventory the count reads 0.
        m_has->setString(
            formatTextString(TextDb::getText("EquipmentHas").c_str(), box ? box->getItemCount(m_itemId) : 0));
    }
    if (m_description)
        m_description->setString(item.desc);
    ReputationItemDbInfo price;
    // The price is written only for an item with a sellingPrice above 0 and a row of its own in
    // the price table; otherwise the label keeps the layout's text.
    if (m_buyCoin && item.sellingPrice > 0 && ReputationItemDb::loadReputationItemDbInfo(m_itemId, price))
        m_buyCoin->setString(formatTextString("%d", static_cast<int>(price.reputationPrice)));
}

void KivReputationItemInfoLayer::onBuy(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    ReputationManager* reputation = ReputationManager::getInstance();
    BItemBox* box = BItemBox::getInstance();
    ReputationItemDbInfo price;
    // The managers and the price row are checked before any coin is taken, so leaving here changes
    // nothing.
    if (!reputation || !box || !ReputationItemDb::loadReputationItemDbInfo(m_itemId, price)) {
        ox::logError(
            "KivReputationItemInfoLayer: item %u is not for sale (no \"reputation_item\" row in %s, or no "
            "game)",
            m_itemId, LoopTaskDb::kDbName);
        return;
    }
    // A price equal to the coins held goes through: 50 with 50 held buys, 50 with 49 held brings
    // the toast. The test also keeps the deduction below from taking more than there is.
    if (price.reputationPrice > reputation->getReputationCoin()) {
        if (m_tipsCtrl)
            m_tipsCtrl->showTips(TextDb::getText("NotEnoughReputationCoin").c_str());
        return;
    }
    reputation->decReputatinCoin(price.reputationPrice);
    box->addItem(m_itemId, 1, true);
    ox::EventLog::emit("reputation", "bought item " + std::to_string(m_itemId) + " for " +
                                         std::to_string(price.reputationPrice) + ", " +
                                         std::to_string(reputation->getReputationCoin()) + " held");
    // Raised once both the coins and the inventory have changed; without a save file the purchase
    // still stands.
    if (SaveFile* file = SaveFile::getInstance())
        file->setNeedSaveFlag(true);
    close();
}

void KivReputationItemInfoLayer::onClose(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    close();
}

void KivReputationItemInfoLayer::close() {
    // Either branch can take the popup off its parent and so destroy it, which is why close() is
    // the last step of its callers and no member is touched after it.
    if (m_listener)
        m_listener->onReputationItemInfoLayerClose();
    else
        removeFromParent();
}
