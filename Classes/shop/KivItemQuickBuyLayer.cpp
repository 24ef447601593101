/*
 * Runs a purchase popup for one item: the buttons change a count and a currency, updateContent()
 * redraws what depends on them, and onBuy() settles the purchase. layer() loads the layout and
 * calls initialize(), which has to fill m_item before anything is drawn, since the prices come
 * from that row. Each change of count or currency ends in updateContent(), so the total on screen
 * is computed the same way as the one onBuy() charges. onBuy() either stops and leaves the popup
 * open, or spends, adds the items and removes the popup.
 */
#include "shop/KivItemQuickBuyLayer.h"

#include "BItemBox.h"
#include "UmengWrapper.h"
#include "kiv/KivItemRows.h"
#include "kiv/KivLackCoinLayer.h"
#include "kiv/KivOwnTips.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "save/SaveFile.h"
#include "shop/ShopUi.h"
#include "sprite/Sprite.h"

namespace {

const char* const kDiamondIcon = "icon/yuanbao.png";
const char* const kCoinIcon = "icon/coin.png";

void requestSave() {
    if (SaveFile* file = SaveFile::getInstance())
        file->setNeedSaveFlag(true);
}

}  // namespace

const std::vector<KivItemQuickBuyLayer::Member> KivItemQuickBuyLayer::kMembers = {
    KIV_MEMBER("price", m_price),
    KIV_MEMBER("buy_count", m_buyCountLabel),
    KIV_MEMBER("total_price", m_totalPrice),
    KIV_MEMBER("coin_selected", m_coinSelected),
    KIV_MEMBER("yuanbao_selected", m_yuanbaoSelected),
    KIV_MEMBER("icon1", m_icon1),
    KIV_MEMBER("icon2", m_icon2),
    KIV_MEMBER("icon", m_icon),
    KIV_MEMBER("tips_ctrl", m_tipsCtrl),
};

const std::vector<KivSelector> KivItemQuickBuyLayer::kSelectors = {
    KIV_SELECTOR("on_ok", onBuy),         KIV_SELECTOR("on_close", onClose),
    KIV_SELECTOR("on_add", onAdd),        KIV_SELECTOR("on_sub", onSub),
    KIV_SELECTOR("on_big_add", onBigAdd), KIV_SELECTOR("on_big_sub", onBigSub),
    KIV_SELECTOR("on_coin", onCoinSelected), KIV_SELECTOR("on_yuanbao", onYuanbaoSelected),
};

KivItemQuickBuyLayer* KivItemQuickBuyLayer::layer(unsigned itemId) {
    KivItemQuickBuyLayer* popup = fromLayout("item_quick_buy.kivi");
    if (popup)
        popup->initialize(itemId);
    return popup;
}

void KivItemQuickBuyLayer::initialize(unsigned itemId) {
    m_tipsCtrl = kiv::ownTipsInPlaceOf(m_tipsCtrl);
    m_item = kiv::itemRow(itemId);
    // The requested id is written over the row's own, so onBuy() adds and reports exactly the id
    // the opener asked for.
    m_item.id = itemId;
    // Diamonds are the default, so only a missing diamond price switches to coins. An item with
    // neither price ends up on coins at unit price 0, which onBuy() refuses.
    if (m_item.diamondPrice == 0)
        m_currency = PAY_COIN;
    if (m_icon)
        kiv::showWhole(m_icon, kiv::itemIcon(m_item));
    updateContent();
}

int KivItemQuickBuyLayer::getUnitPrice() const {
    return m_currency == PAY_DIAMOND ? m_item.diamondPrice : m_item.purchasePrice;
}

void KivItemQuickBuyLayer::updateContent() {
    const bool diamonds = m_currency == PAY_DIAMOND;
    shopui::setShown(m_yuanbaoSelected, diamonds);
    shopui::setShown(m_coinSelected, !diamonds);
    shopui::showImage(m_icon1, diamonds ? kDiamondIcon : kCoinIcon);
    shopui::showImage(m_icon2, diamonds ? kDiamondIcon : kCoinIcon);
    shopui::showNumber(m_buyCountLabel, m_buyCount);
    shopui::showNumber(m_price, getUnitPrice());
    shopui::showNumber(m_totalPrice, getUnitPrice() * m_buyCount);
}

void KivItemQuickBuyLayer::setBuyCount(int count) {
    m_buyCount = count;
    updateContent();
}

void KivItemQuickBuyLayer::onAdd(ox::Ref*, unsigned int) {
    setBuyCount(m_buyCount + 1);
}

void KivItemQuickBuyLayer::onSub(ox::Ref*, unsigned int) {
    if (m_buyCount > 1)
        setBuyCount(m_buyCount - 1);
}

void KivItemQuickBuyLayer::onBigAdd(ox::Ref*, unsigned int) {
    setBuyCount(m_buyCount + 10);
}

// A count of ten or less stays as it is instead of dropping to 1: 11 becomes 1, but 10 remains 10.
// The count therefore cannot reach 0 here.
void KivItemQuickBuyLayer::onBigSub(ox::Ref*, unsigned int) {
    if (m_buyCount > 10)
        setBuyCount(m_buyCount - 10);
}

void KivItemQuickBuyLayer::onYuanbaoSelected(ox::Ref*, unsigned int) {
    // A refused switch keeps the currency already chosen, so nothing needs redrawing.
    if (m_item.diamondPrice == 0) {
        shopui::showTips(m_tipsCtrl, "CantBuyByDiamond");
        return;
    }
    m_currency = PAY_DIAMOND;
    updateContent();
}

void KivItemQuickBuyLayer::onCoinSelected(ox::Ref*, unsigned int) {
    if (m_item.purchasePrice == 0) {
        shopui::showTips(m_tipsCtrl, "CantBuyByCoin");
        return;
    }
    m_currency = PAY_COIN;
    updateContent();
}

void KivItemQuickBuyLayer::onBuy(ox::Ref*, unsigned int) {
    BItemBox* box = BItemBox::getInstance();
    if (!box)
        return;
    if (getUnitPrice() <= 0) {
        shopui::showTips(m_tipsCtrl, m_currency == PAY_DIAMOND ? "CantBuyByDiamond" : "CantBuyByCoin");
        return;
    }
    const int total = getUnitPrice() * m_buyCount;
    if (m_currency == PAY_DIAMOND) {
        // A shortage returns before anything is spent and keeps this popup, with its count, for
        // another try. With a price of 30 and a count of 4, a balance of 119 stops here and 120
        // goes on.
        if (box->getDiamond() < total) {
            kiv::openDiamondQuickBuy(this, total);
            return;
        }
        requestSave();
        box->decDiamond(total, DEC_DIAMOND_BUY_ITEM);
    } else {
        if (box->getCoin() < total) {
            if (KivLackCoinLayer* shortage = KivLackCoinLayer::layer(total, this))
                addChild(shortage);
            return;
        }
        requestSave();
        box->decCoin(total, DEC_COIN_COIN_SHOP_BUY);
    }
    box->addItem(m_item.id, m_buyCount, true);
    UmengWrapper::buy(SaveFile::format("%u", m_item.id).c_str(), m_buyCount, m_item.diamondPrice);
    removeFromParent();
}

void KivItemQuickBuyLayer::onClose(ox::Ref*, unsigned int) {
    removeFromParent();
}
