/*
 * Waits for the scenery's timed refresh or sells one early for diamonds. A timer polls the stage
 * while the popup is visible, and either way the popup hides and tells the listener, with true for
 * a paid refresh and false for a timed one. It is hidden, not removed, so the timer stays
 * scheduled and show can bring it back.
 */
#include "scenery/KivSceneryResetLayer.h"

#include <string>

#include "BItemBox.h"
#include "Helper.h"
#include "kiv/KivLackCoinLayer.h"
#include "kiv/KivOwnTips.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "scenery/SceneryEvents.h"
#include "scenery/SceneryManager.h"
#include "scenery/SceneryStageInfo.h"
#include "shop/ShopUi.h"

const std::vector<KivSceneryResetLayer::Member> KivSceneryResetLayer::kMembers = {
    KIV_MEMBER("times", m_times),
    KIV_MEMBER("cost", m_cost),
    KIV_MEMBER("tips_ctrl", m_tipsCtrl),
};

const std::vector<KivSelector> KivSceneryResetLayer::kSelectors = {
    KIV_SELECTOR("on_fresh", onFresh),
    KIV_SELECTOR("on_out_scenery", onOutScenery),
    KIV_SELECTOR("on_close", onClose),
};

KivSceneryResetLayer* KivSceneryResetLayer::layer(SceneryResetMapEvent* listener, SceneryStageInfo* stage) {
    KivSceneryResetLayer* popup = fromLayout("scenery_reset_map.kivi");
    if (!popup)
        return nullptr;
    popup->m_listener = listener;
    popup->m_stage = stage;
    popup->m_tipsCtrl = kiv::ownTipsInPlaceOf(popup->m_tipsCtrl);
    popup->schedule(&KivSceneryResetLayer::check, kCheckSeconds);
    popup->updateUi();
    return popup;
}

void KivSceneryResetLayer::show() {
    // The timer skips a hidden popup, so the time text may be old and is redrawn before it is
    // seen.
    updateUi();
    setVisible(true);
}

void KivSceneryResetLayer::updateUi() {
    if (m_times)
        m_times->setString(Helper::SceneryTimeFormat(static_cast<unsigned>(SceneryManager::getFreshTime())));
    if (m_cost)
        m_cost->setString(std::to_string(kPrice));
}

void KivSceneryResetLayer::check(float /*dt*/) {
    // A refresh that falls due while hidden is not lost: the stage keeps its flag until a check
    // finds the popup visible.
    if (!isVisible())
        return;
    if (m_stage && m_stage->getNeedFreshScenery()) {
        // Cleared before the listener is told, so the next check does not report the same refresh
        // again.
        m_stage->setNeedFreshScenery(false);
        setVisible(false);
        if (m_listener)
            m_listener->onSceneryReseted(false);
    }
    updateUi();
}

void KivSceneryResetLayer::onFresh(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    if (!m_stage)
        return;
    // Tested before the diamonds, so a bee without moves costs the player nothing.
    if (!m_stage->hasMoveCount()) {
        shopui::showTips(m_tipsCtrl, "NoRest");
        return;
    }
    BItemBox* items = BItemBox::getInstance();
    if (!items || items->getDiamond() < kPrice) {
        // The popup stays visible and nothing is refreshed; the player presses again after buying.
        kiv::openDiamondQuickBuy(this, kPrice);
        return;
    }
    items->decDiamond(kPrice, DEC_DIAMOND_SCENERY);
    setVisible(false);
    if (m_listener)
        m_listener->onSceneryReseted(true);
}

void KivSceneryResetLayer::onOutScenery(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    // Leaving is up to the listener; the popup does not hide itself here.
    if (m_listener)
        m_listener->onSceneryClose();
}

void KivSceneryResetLayer::onClose(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    // Only hides; the listener hears nothing.
    setVisible(false);
}
