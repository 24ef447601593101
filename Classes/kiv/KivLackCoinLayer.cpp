/*
 * Runs the popup that trades diamonds for missing coins. The price is stored once, while the
 * shortfall is worked out from the current balance on each use, so every frame's refresh and the
 * final purchase follow the same rule. Using the offer spends diamonds, credits coins, tells the
 * listener and closes; buying opens the diamond shop on top instead.
 */
#include "kiv/KivLackCoinLayer.h"

#include <algorithm>
#include <string>

#include "BItemBox.h"
#include "base/Log.h"
#include "controls/ControlButton.h"
#include "label/LabelTTF.h"
#include "shop/KivDiamondQuickBuyLayer.h"

namespace kiv {

// Every screen short of diamonds opens the shop's quick-buy popup through this, as a child of `parent`.
void openDiamondQuickBuy(ox::Node* parent, int diamonds) {
    KivDiamondQuickBuyLayer::openOver(parent, diamonds);
}

}  // namespace kiv

namespace {

void showNumber(ox::LabelTTF* label, int value) {
    if (label)
        label->setString(std::to_string(value));
}

}  // namespace

const std::vector<KivLackCoinLayer::Member> KivLackCoinLayer::kMembers = {
    KIV_MEMBER("use_btn", m_useBtn),         KIV_MEMBER("buy_btn", m_buyBtn),
    KIV_MEMBER("lack_coin", m_lackCoin),     KIV_MEMBER("buy_coin", m_buyCoin),
    KIV_MEMBER("use_diamond", m_useDiamond),
};

const std::vector<KivSelector> KivLackCoinLayer::kSelectors = {
    KIV_SELECTOR("on_use", onUse),
    KIV_SELECTOR("on_buy", onBuy),
    KIV_SELECTOR("on_close", onClose),
};

// Taking 1 off before dividing rounds up without adding to a large number first: 1000 coins give
// 999 / 1000 + 1 = 1 diamond, 1001 give 2.
int KivLackCoinLayer::diamondsForShortfall(int coins) {
    return coins > 0 ? (coins - 1) / kCoinsPerDiamond + 1 : 0;
}

KivLackCoinLayer* KivLackCoinLayer::layer(int neededCoins, KivLackCoinLayerEvent* listener) {
    KivLackCoinLayer* popup = fromLayout("lack_coin.kivi");
    if (!popup)
        return nullptr;
    // The price must be set before initialize, whose first updateUi already reads it.
    popup->m_neededCoins = neededCoins;
    popup->m_listener = listener;
    popup->initialize();
    return popup;
}

void KivLackCoinLayer::initialize() {
    updateUi();
}

// Without an inventory the player counts as having no coins, so the whole price is missing.
int KivLackCoinLayer::getShortfall() const {
    const BItemBox* box = BItemBox::getInstance();
    return m_neededCoins - (box ? box->getCoin() : 0);
}

void KivLackCoinLayer::updateUi() {
    const BItemBox* box = BItemBox::getInstance();
    const int shortfall = getShortfall();
    const int diamonds = diamondsForShortfall(shortfall);
    const int owned = box ? box->getDiamond() : 0;
    // The two tests are opposites, so exactly one button shows. With nothing missing the need is 0
    // diamonds and the use button stays.
    if (m_useBtn)
        m_useBtn->setVisible(owned >= diamonds);
    if (m_buyBtn)
        m_buyBtn->setVisible(owned < diamonds);
    showNumber(m_lackCoin, shortfall);
    showNumber(m_useDiamond, diamonds);
    // Shows what the diamonds yield, not what is missing: a shortfall of 2500 costs 3 diamonds and
    // gives 3000 coins.
    showNumber(m_buyCoin, diamonds * kCoinsPerDiamond);
}

void KivLackCoinLayer::onEnter() {
    KivScreen::onEnter();
    scheduleUpdate();
}

void KivLackCoinLayer::onExit() {
    unscheduleUpdate();
    KivScreen::onExit();
}

void KivLackCoinLayer::update(float dt) {
    (void)dt;
    updateUi();
}

void KivLackCoinLayer::onUse(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    BItemBox* box = BItemBox::getInstance();
    if (!box) {
        ox::logError("KivLackCoinLayer: no inventory to buy coins with");
        return;
    }
    const int diamonds = std::min(diamondsForShortfall(getShortfall()), box->getDiamond());
    // Coins are added only if the diamonds were really taken.
    if (diamonds > 0 && box->decDiamond(diamonds, DEC_DIAMOND_BUY_COIN))
        box->addCoin(diamonds * kCoinsPerDiamond, ADD_COIN_BUY);
    // The listener is called while the popup is still in the scene, so it can read the popup it is
    // given; removal comes last.
    if (m_listener)
        m_listener->onKivLackCoinLayerUse(this);
    removeFromParent();
}

void KivLackCoinLayer::onBuy(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    // The whole price in diamonds, not only the shortfall.
    kiv::openDiamondQuickBuy(this, (m_neededCoins - 1) / kCoinsPerDiamond + 1);
}

void KivLackCoinLayer::onClose(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    // Closing this way does not tell the listener.
    removeFromParent();
}
