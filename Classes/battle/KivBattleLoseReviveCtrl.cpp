/*
 * Sells a revive for diamonds. initialize() stores the price that is both shown and charged, and a
 * tap either spends it and calls the listener or opens the quick buy for the missing amount.
 */
#include "battle/KivBattleLoseReviveCtrl.h"

#include <string>

#include "BItemBox.h"
#include "base/EventLog.h"
#include "kiv/KivLackCoinLayer.h"
#include "label/LabelTTF.h"
#include "save/SaveFile.h"

const std::vector<KivBattleLoseReviveCtrl::Member> KivBattleLoseReviveCtrl::kMembers = {
    KIV_MEMBER("super_revive_diamond", m_priceLabel),
    KIV_MEMBER("diamond", m_diamond),
};

const std::vector<KivSelector> KivBattleLoseReviveCtrl::kSelectors = {
    KIV_SELECTOR("on_revive_by_diamond", onReviveByDiamond),
};

KivBattleLoseReviveCtrl* KivBattleLoseReviveCtrl::layer() {
    return fromLayout(kLayout);
}

void KivBattleLoseReviveCtrl::initialize(int price, int reviveCount, KivBattleLoseReviveCtrlEvent* listener) {
    m_price = price;
    m_reviveCount = reviveCount;
    // The listener is not owned and must live as long as this control can be tapped.
    m_listener = listener;
    if (m_priceLabel)
        m_priceLabel->setString(std::to_string(price));
    if (m_diamond)
        m_diamond->setVisible(true);
}

void KivBattleLoseReviveCtrl::onReviveByDiamond(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    BItemBox* box = BItemBox::getInstance();
    // A missing item box counts as 0 diamonds, so with a price above 0 the box is never null past
    // the next branch.
    const int held = box ? box->getDiamond() : 0;
    if (held < m_price) {
        ox::EventLog::emit("battle", "revive needs " + std::to_string(m_price) + " diamonds, " +
                                         std::to_string(held) + " held");
        // Only the shortfall is asked for: with a price of 30 and 12 held, that is 18.
        kiv::openDiamondQuickBuy(nullptr, m_price - held);
        return;
    }
    box->decDiamond(m_price, DEC_DIAMOND_REVIVE);
    // The spender asks for the save, so the diamonds spent are never lost by a crash before the next one.
    if (SaveFile* file = SaveFile::getInstance())
        file->setNeedSaveFlag(true);
    ox::EventLog::emit("battle", "revive for " + std::to_string(m_price) + " diamonds");
    // Comes last because the defeat screen removes itself in this call, and this control may go
    // with it.
    if (m_listener)
        m_listener->onKivBattleLoseReviveCtrlRevive();
}

ox::Node* KivBattleLoseReviveCtrlLoader::createNode(ox::Node* parent, ox::NodeReader* reader) {
    // The control's own layout reaches this loader again without a parent and takes the plain path
    // below; without this test, reading that layout would recurse.
    if (parent)
        return KivBattleLoseReviveCtrl::layer();
    return KivNodeLoader::createNode(parent, reader);
}
