/*
 * Offers an assister for coins or yuanbao, or names the story that unlocks it. toBuy decides
 * between the two and is asked again on each purchase. Both purchase buttons take the price and
 * then meet in bought, which marks the assister, requests a save, tells the listener and closes
 * the popup.
 */
#include "battle/KivAssistantUnLockLayer.h"

#include "BItemBox.h"
#include "Helper.h"
#include "StoryDb.h"
#include "base/EventLog.h"
#include "battle/Assister.h"
#include "battle/TeamUi.h"
#include "controls/ControlButton.h"
#include "kiv/KivLackCoinLayer.h"
#include "label/LabelTTF.h"
#include "save/SaveFile.h"
#include "shop/KivFortuneBuyCoinLayer.h"

const std::vector<KivAssistantUnLockLayer::Member> KivAssistantUnLockLayer::kMembers = {
    KIV_MEMBER("node_money", m_nodeMoney),   KIV_MEMBER("node_story", m_nodeStory),
    KIV_MEMBER("btn_coin", m_btnCoin),       KIV_MEMBER("coin", m_coin),
    KIV_MEMBER("btn_yuanbao", m_btnYuanbao), KIV_MEMBER("yuanbao", m_yuanbao),
    KIV_MEMBER("btn_ok", m_btnOk),           KIV_MEMBER("story", m_story),
};

const std::vector<KivSelector> KivAssistantUnLockLayer::kSelectors = {
    KIV_SELECTOR("on_coin_buy", onCoinBuy),
    KIV_SELECTOR("on_yuanbao_buy", onYuanbaoBuy),
    KIV_SELECTOR("on_ok", onOk),
};

KivAssistantUnLockLayer* KivAssistantUnLockLayer::layer(Assister* assister,
                                                        AssistantUnLockLayerEvent* listener) {
    KivAssistantUnLockLayer* popup = fromLayout("assistant_unlock.kivi");
    if (!popup)
        return nullptr;
    // Set before updateUi, which reads the assister; with a null one both nodes stay hidden.
    popup->m_assister = assister;
    popup->m_listener = listener;
    popup->updateUi();
    return popup;
}

// True also guarantees a non-null assister, which the purchase handlers rely on.
bool KivAssistantUnLockLayer::toBuy() const {
    return m_assister && m_assister->getAssisterBaseDbInfo().assisterType == kAssisterTypeToBuy &&
           !m_assister->hasBuyed();
}

void KivAssistantUnLockLayer::updateUi() {
    using namespace teamui;
    show(m_nodeMoney, false);
    show(m_nodeStory, false);
    if (!m_assister)
        return;
    const AssisterBaseDbInfo& row = m_assister->getAssisterBaseDbInfo();
    // One already bought (or one never to be bought) is offered no price: its story step is what it waits
    // for.
    if (toBuy()) {
        setText(m_coin, numberText(row.coin));
        setText(m_yuanbao, numberText(row.yuanbao));
        show(m_nodeMoney, true);
        return;
    }
    StoryDbInfo story;
    StoryDb::loadStoryDbInfo(row.unlockStoryId, story);
    setText(m_story, story.title);
    show(m_nodeStory, true);
}

// The order matters: the assister is marked first so that the listener's rebuilt list sees it as
// bought, and removal comes last because it may destroy the popup.
void KivAssistantUnLockLayer::bought() {
    m_assister->setBuyed();
    ox::EventLog::emit("battle", "assister " + std::to_string(m_assister->getRoleInfo().getId()) + " bought");
    if (SaveFile* file = SaveFile::getInstance())
        file->setNeedSaveFlag(true);
    if (m_listener)
        m_listener->onAssistantUnLockLayerEventUpgrade();
    removeFromParent();
}

void KivAssistantUnLockLayer::onCoinBuy(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    BItemBox* box = BItemBox::getInstance();
    // Asked again here, so a press after the purchase charges nothing.
    if (!toBuy() || !box)
        return;
    const int price = m_assister->getAssisterBaseDbInfo().coin;
    // Having exactly the price is enough: 500 coins buy at 500, while 499 open the coin purchase
    // layer and nothing is taken.
    if (box->getCoin() < price) {
        kiv::addToRunningScene(KivFortuneBuyCoinLayer::layer(), Helper::getCurrentSceneMaxZOrder() + 1);
        return;
    }
    // Only a successful deduction unlocks the assister.
    if (box->decCoin(price, DEC_COIN_UNLOCK_ASSISTER))
        bought();
}

// Works like onCoinBuy with diamonds; a shortage opens the quick purchase with the full price, and
// the popup stays open.
void KivAssistantUnLockLayer::onYuanbaoBuy(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    BItemBox* box = BItemBox::getInstance();
    if (!toBuy() || !box)
        return;
    const int price = m_assister->getAssisterBaseDbInfo().yuanbao;
    if (box->getDiamond() < price) {
        kiv::openDiamondQuickBuy(this, price);
        return;
    }
    if (box->decDiamond(price, DEC_DIAMOND_UPGRADE_LEVEL))
        bought();
}

// Closes without telling the listener, as nothing has changed.
void KivAssistantUnLockLayer::onOk(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    removeFromParent();
}
