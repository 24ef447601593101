/*
 * Lets the player choose an amount of diamonds and trades it for coins. The step buttons go
 * through setDiamonds, which stores the amount and redraws both labels. onOk spends that amount
 * through BItemBox or, when the balance is too small, puts up a message box whose answer comes
 * back to this popup as its listener. The popup is registered with BItemBox from its constructor
 * to its destructor.
 */
#include "shop/KivFortuneBuyCoinLayer.h"

#include <string>

#include "BItemBox.h"
#include "base/EventLog.h"
#include "GameEventCenter.h"
#include "TextDb.h"
#include "kiv/KivMessageBoxLayer.h"
#include "label/LabelTTF.h"
#include "shop/KivShopLayer.h"
#include "shop/ShopUi.h"

const std::vector<KivFortuneBuyCoinLayer::Member> KivFortuneBuyCoinLayer::kMembers = {
    KIV_MEMBER("diamond", m_diamond),
    KIV_MEMBER("coin", m_coin),
};

const std::vector<KivSelector> KivFortuneBuyCoinLayer::kSelectors = {
    KIV_SELECTOR("on_ok", onOk),   KIV_SELECTOR("on_close", onClose),
    KIV_SELECTOR("on_add", onAdd), KIV_SELECTOR("on_add_add", onAddAdd),
    KIV_SELECTOR("on_sub", onSub), KIV_SELECTOR("on_sub_sub", onSubSub),
};

KivFortuneBuyCoinLayer* KivFortuneBuyCoinLayer::layer() {
    KivFortuneBuyCoinLayer* popup = fromLayout("fortune_buy_coin.kivi");
    if (popup)
        ox::EventLog::emit("shop", "coin purchase opened");
    return popup;
}

KivFortuneBuyCoinLayer::KivFortuneBuyCoinLayer() {
    if (BItemBox* box = BItemBox::getInstance())
        box->addEventHandler(this);
}

KivFortuneBuyCoinLayer::~KivFortuneBuyCoinLayer() {
    if (BItemBox* box = BItemBox::getInstance())
        box->removeEventHandler(this);
    // m_box holds a reference, so the pointer can be used here even if the box has already left
    // the scene; the parent test tells whether it is still up.
    if (m_box && m_box->getParent())
        m_box->removeFromParent();
}

void KivFortuneBuyCoinLayer::onEnter() {
    KivScreen::onEnter();
    // With the starting amount of 10 the labels first read 10 diamonds and 10000 coins.
    updateUi();
}

void KivFortuneBuyCoinLayer::updateUi() {
    shopui::showNumber(m_coin, m_diamonds * kCoinsPerDiamond);
    shopui::showNumber(m_diamond, m_diamonds);
}

void KivFortuneBuyCoinLayer::setDiamonds(int diamonds) {
    m_diamonds = diamonds;
    updateUi();
}

void KivFortuneBuyCoinLayer::onAdd(ox::Ref*, unsigned int) {
    setDiamonds(m_diamonds + 10);
}

void KivFortuneBuyCoinLayer::onAddAdd(ox::Ref*, unsigned int) {
    setDiamonds(m_diamonds + 100);
}

void KivFortuneBuyCoinLayer::onSub(ox::Ref*, unsigned int) {
    // Keeps the amount at 10 or more: 20 becomes 10, and at 10 the button does nothing.
    if (m_diamonds > 10)
        setDiamonds(m_diamonds - 10);
}

void KivFortuneBuyCoinLayer::onSubSub(ox::Ref*, unsigned int) {
    // A large step stops at 10 as well: 250 becomes 150, while 110 and 60 both become 10.
    setDiamonds(m_diamonds > 100 ? m_diamonds - 100 : 10);
}

void KivFortuneBuyCoinLayer::onOk(ox::Ref*, unsigned int) {
    BItemBox* box = BItemBox::getInstance();
    if (!box || box->getDiamond() < m_diamonds) {
        if (m_box && m_box->getParent())
            return;  // the offer is already up
        std::string text, ok, cancel;
        TextDb::loadTextDbInfo("MessageBoxBuyDiamond", text);
        TextDb::loadTextDbInfo("OK", ok);
        TextDb::loadTextDbInfo("Cancel", cancel);
        KivMessageBoxLayer* offer = KivMessageBoxLayer::layer(this, text.c_str(), ok.c_str(), cancel.c_str());
        if (!offer)
            return;
        offer->setTag(kBuyDiamondBoxTag);
        // Remembered only once it is in the scene, because the check above relies on m_box to keep
        // a second tap from stacking another offer.
        if (kiv::addToRunningScene(offer, kPopupZOrder))
            m_box = offer;
        return;
    }
    // Coins are added only after the diamonds have been taken, so a refused deduction gives
    // nothing.
    if (!box->decDiamond(m_diamonds, DEC_DIAMOND_BUY_COIN))
        return;
    box->addCoin(m_diamonds * kCoinsPerDiamond, ADD_COIN_BUY);
    GameEventCenter::onGameEventNotify(GameEventBuyCoin, 0, 0);
    removeFromParent();
}

void KivFortuneBuyCoinLayer::onClose(ox::Ref*, unsigned int) {
    removeFromParent();
}

void KivFortuneBuyCoinLayer::onMessageBoxOkBtn(KivMessageBoxLayer* box) {
    if (box && box->getTag() == kBuyDiamondBoxTag)
        KivShopLayer::showLayer(KivShopLayer::TAB_IAP);
    if (box)
        box->removeFromParent();
    // Drops the reference, so the next onOk can make a new offer.
    m_box = nullptr;
}

void KivFortuneBuyCoinLayer::onMessageBoxCancelBtn(KivMessageBoxLayer* box) {
    if (box)
        box->removeFromParent();
    m_box = nullptr;
}
