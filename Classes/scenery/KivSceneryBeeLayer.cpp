/*
 * Lets the player choose one of three bees and credits the stage with that bee's moves. The free
 * bee starts at once; a paid one goes through the message box, and its OK handler takes the
 * diamonds. m_selected carries the choice from onSelect to the payment and serves alike as option
 * index, price index and the cost type given to the stage. Both ways of starting end in started,
 * which closes the popup before it tells the listener.
 */
#include "scenery/KivSceneryBeeLayer.h"

#include <string>

#include "BItemBox.h"
#include "TextDb.h"
#include "controls/ControlButton.h"
#include "kiv/KivLackCoinLayer.h"
#include "kiv/KivMemberArray.h"
#include "kiv/KivMessageBoxLayer.h"
#include "kiv/KivChildByTags.h"
#include "label/LabelTTF.h"
#include "shop/ShopUi.h"
#include "scenery/SceneryEvents.h"
#include "scenery/SceneryStageInfo.h"

namespace {

// The text into the parent's label of that tag; nothing without one.
void setLabel(ox::Node* parent, int tag, const std::string& text) {
    shopui::showText(kiv::childByTags<ox::LabelTTF>(parent, {tag}), text);
}

std::string uses(int left) {
    return "(" + std::to_string(left) + "/1)";
}

}  // namespace

const std::vector<KivSceneryBeeLayer::Member> KivSceneryBeeLayer::kMembers = {
    KIV_MEMBER_AT("node_0", m_options, 0),       KIV_MEMBER_AT("node_1", m_options, 1),
    KIV_MEMBER_AT("node_2", m_options, 2),       KIV_MEMBER("node_0_gray", m_freeGray),
    KIV_MEMBER("btn_start", m_startBtn),
};

const std::vector<KivSelector> KivSceneryBeeLayer::kSelectors = {
    KIV_SELECTOR("on_select", onSelect),
    KIV_SELECTOR("on_start", onStart),
    KIV_SELECTOR("on_close", onClose),
};

KivSceneryBeeLayer* KivSceneryBeeLayer::layer(SceneryBeeStartEvent* listener, SceneryStageInfo* stage) {
    KivSceneryBeeLayer* popup = fromLayout("scenery_bee.kivi");
    if (!popup)
        return nullptr;
    popup->m_listener = listener;
    popup->m_stage = stage;
    // Set before updateUi, which places the selection mark from it.
    popup->m_selected = stage && stage->hasFreeMoveCount() ? SCENERY_BEE_FREE : SCENERY_BEE_DIAMOND_5;
    popup->updateUi();
    return popup;
}

void KivSceneryBeeLayer::updateUi() {
    const bool free = m_stage && m_stage->hasFreeMoveCount();
    ox::Node* freeOption = m_options[0];
    // A missing child or one of another type gives null here and is skipped.
    if (auto* select = freeOption ? dynamic_cast<ox::ControlButton*>(freeOption->getChildByTag(kSelectTag)) : nullptr)
        select->setEnabled(free);
    // The free option and its gray twin get the same text, "(1/1)" or "(0/1)", since just one of
    // the two is visible at a time.
    setLabel(freeOption, kPriceTag, uses(free ? 1 : 0));
    setLabel(m_freeGray, kPriceTag, uses(free ? 1 : 0));
    setLabel(m_freeGray, kMovesTag, std::to_string(SceneryStageInfo::getMaxMoveCount(SCENERY_BEE_FREE)));
    for (int i = 0; i < kOptions; ++i) {
        ox::Node* option = m_options[static_cast<size_t>(i)];
        if (!option)
            continue;
        setLabel(option, kMovesTag, std::to_string(SceneryStageInfo::getMaxMoveCount(i)));
        // Option 0 is left out because its price label already holds the uses text; writing
        // kPrices[0] would replace "(1/1)" with "0".
        if (i > 0)
            setLabel(option, kPriceTag, std::to_string(kPrices[i]));
        if (ox::Node* mark = option->getChildByTag(kSelectedTag))
            mark->setVisible(i == m_selected);
    }
    if (freeOption)
        freeOption->setVisible(free);
    if (m_freeGray)
        m_freeGray->setVisible(!free);
}

void KivSceneryBeeLayer::onSelect(ox::Ref* sender, unsigned int /*controlEvent*/) {
    for (int i = 0; i < kOptions; ++i) {
        ox::Node* option = m_options[static_cast<size_t>(i)];
        // getChildByTag can give null, so a null sender is ruled out first. A sender that matches
        // no option keeps the earlier choice.
        if (option && sender && sender == option->getChildByTag(kSelectTag)) {
            m_selected = i;
            break;
        }
    }
    updateUi();
}

void KivSceneryBeeLayer::onStart(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    if (!m_stage)
        return;
    if (m_selected == SCENERY_BEE_FREE) {
        // Asked again at the press, because m_selected is not updated when the free use runs out
        // while the popup is open.
        if (!m_stage->hasFreeMoveCount())
            return;
        m_stage->addCurMoveCount(SceneryStageInfo::getMaxMoveCount(SCENERY_BEE_FREE));
        m_stage->setHasFreeMoveCount(false);
        m_stage->setBeeCostType(SCENERY_BEE_FREE);
        started();
        return;
    }
    const std::string text = TextDb::getText("bee_cost_sure");
    const std::string ok = TextDb::getText("OK");
    const std::string cancel = TextDb::getText("Cancel");
    // Nothing is charged yet: this popup is handed over as the box's event receiver, and the
    // payment waits for onMessageBoxOkBtn.
    if (KivMessageBoxLayer* box = KivMessageBoxLayer::layer(this, text.c_str(), ok.c_str(), cancel.c_str()))
        addChild(box, kBoxZOrder);
}

void KivSceneryBeeLayer::onMessageBoxOkBtn(KivMessageBoxLayer* box) {
    if (box)
        box->removeFromParent();
    if (!m_stage)
        return;
    // The price follows the selection at the moment of OK. With 7 diamonds the 5-diamond bee
    // leaves 2, while the 10-diamond bee goes to the quick buy.
    const int price = kPrices[m_selected];
    BItemBox* items = BItemBox::getInstance();
    if (!items || items->getDiamond() < price) {
        // The popup stays open with its choice and no moves are granted, so the player has to
        // press start again after buying.
        kiv::openDiamondQuickBuy(this, price);
        return;
    }
    items->decDiamond(price, DEC_DIAMOND_SCENERY);
    m_stage->addCurMoveCount(SceneryStageInfo::getMaxMoveCount(m_selected));
    m_stage->setBeeCostType(m_selected);
    started();
}

void KivSceneryBeeLayer::onMessageBoxCancelBtn(KivMessageBoxLayer* box) {
    if (box)
        box->removeFromParent();
}

void KivSceneryBeeLayer::started() {
    // Copied first because removeFromParent may drop the last reference and destroy this popup; no
    // member may be touched after it.
    SceneryBeeStartEvent* listener = m_listener;
    removeFromParent();
    if (listener)
        listener->onSceneryBeeStarted();
}

void KivSceneryBeeLayer::onClose(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    // Kept in a local for the same reason as in started.
    SceneryBeeStartEvent* listener = m_listener;
    removeFromParent();
    if (listener)
        listener->onSceneryBeeClosed();
}
