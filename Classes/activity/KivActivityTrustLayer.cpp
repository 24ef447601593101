/*
 * Shows the day's three requests and the diamond award from the activity's data, and carries out
 * the two things the player can do: hand in a request's foods and take the award. layer() binds
 * the layout, looks up the nodes once and fills them; after that updateUI redraws the whole popup
 * from the activity on entering, on a reset and after an action. Taps are told apart by comparing
 * the sender with the node pointers kept in m_requests and the button members, so findNodes has to
 * run before a request can be drawn or tapped.
 */
#include "activity/KivActivityTrustLayer.h"

#include "BItemBox.h"
#include "Helper.h"
#include "activity/ActivityTrust.h"
#include "activity/ActivityUi.h"
#include "base/Log.h"
#include "controls/ControlButton.h"
#include "kiv/KivChildByTags.h"
#include "kiv/KivMemberArray.h"
#include "kiv/KivOwnTips.h"
#include "kiv/KivTipsCtrl.h"
#include "label/LabelTTF.h"
#include "shop/ShopUi.h"

namespace {

// Under each request node.
constexpr int kTwoFoodsTag = 0;
constexpr int kRewardTag = 1;
constexpr int kCompleteTag = 2;
constexpr int kFulfilledTag = 3;
constexpr int kLackingTag = 4;
constexpr int kOneFoodTag = 5;

}  // namespace

// The index given to a guide is its request number, the same r that picks the day's request and
// its state in updateUI and complete().
const std::vector<KivActivityTrustLayer::Member> KivActivityTrustLayer::kMembers = {
    KIV_MEMBER_AT("guide_0", m_guides, 0),
    KIV_MEMBER_AT("guide_1", m_guides, 1),
    KIV_MEMBER_AT("guide_2", m_guides, 2),
    KIV_MEMBER("diamond_count", m_diamondCount),
    KIV_MEMBER("receive_award", m_receiveAward),
    KIV_MEMBER("received", m_received),
    KIV_MEMBER("unable_receive", m_unableReceive),
    KIV_MEMBER("tips_ctrl", m_tipsCtrl),
};

const std::vector<KivSelector> KivActivityTrustLayer::kSelectors = {
    KIV_SELECTOR("on_close", onClose),
    KIV_SELECTOR("on_complete", onComplete),
    KIV_SELECTOR("on_receive_award", onReceiveAward),
};

KivActivityTrustLayer* KivActivityTrustLayer::layer() {
    KivActivityTrustLayer* popup = fromLayout("activity_trust.kivi");
    if (!popup)
        return nullptr;
    popup->m_trust = activityui::find<ActivityTrust>("ActivityTrust");
    activityui::listenToReset(popup->m_trust, popup);
    // Saved, but only the received flag decides what the popup shows.
    if (popup->m_trust)
        popup->m_trust->setActivityAwardsState(ACTIVITY_AWARD_WAITING);
    // The nodes come first: updateUI writes through m_requests, whose pointers are all null until
    // findNodes has run. m_trust is set before both, as updateUI returns at once without it.
    popup->findNodes();
    popup->updateUI();
    return popup;
}

// The listener is taken off here and not in onClose, so it also happens when the popup goes away
// without its close button.
KivActivityTrustLayer::~KivActivityTrustLayer() {
    activityui::stopListeningToReset("ActivityTrust", m_trust, this);
}

void KivActivityTrustLayer::findNodes() {
    m_tipsCtrl = kiv::ownTipsInPlaceOf(m_tipsCtrl);
    for (int r = 0; r < kRequestCount; ++r) {
        ox::Node* guide = m_guides[static_cast<size_t>(r)];
        Request& request = m_requests[static_cast<size_t>(r)];
        request.twoFoods = kiv::childByTags(guide, {kTwoFoodsTag});
        // The tags are a path down from the request node: {kTwoFoodsTag, 1} is the child tagged 1
        // under the child tagged 0.
        request.twoFoodCells[0] = kiv::childByTags<KivEquipmentCtrl>(guide, {kTwoFoodsTag, 0});
        request.twoFoodCells[1] = kiv::childByTags<KivEquipmentCtrl>(guide, {kTwoFoodsTag, 1});
        request.oneFood = kiv::childByTags(guide, {kOneFoodTag});
        request.oneFoodCell = kiv::childByTags<KivEquipmentCtrl>(guide, {kOneFoodTag, 0});
        request.rewardCell = kiv::childByTags<KivEquipmentCtrl>(guide, {kRewardTag, 0});
        request.complete = kiv::childByTags(guide, {kCompleteTag});
        request.fulfilled = kiv::childByTags(guide, {kFulfilledTag});
        request.lacking = kiv::childByTags(guide, {kLackingTag});
        for (KivEquipmentCtrl* cell : {request.twoFoodCells[0], request.twoFoodCells[1], request.oneFoodCell,
                                       request.rewardCell})
            if (cell)
                cell->setDelegate(this);
        // A layout that lacks one of these is reported and still used; updateUI tests each cell
        // for null before filling it.
        if (!request.twoFoodCells[1] || !request.oneFoodCell || !request.rewardCell || !request.complete ||
            !request.fulfilled || !request.lacking)
            ox::logError("KivActivityTrustLayer: guide_%d lacks a food cell, its reward cell or a state node", r);
    }
}

KivActivityTrustLayer::Request KivActivityTrustLayer::getRequest(int request) const {
    return request >= 0 && request < kRequestCount ? m_requests[static_cast<size_t>(request)] : Request{};
}

// layer() has filled the popup already, but the states may have moved on by the time it is put on
// screen, so they are read again.
void KivActivityTrustLayer::onEnter() {
    KivScreen<KivActivityTrustLayer>::onEnter();
    updateUI();
}

// Hides every state node, food group and award button first and then shows those that fit, so
// nothing stays visible from an earlier state when a request moves from ready to fulfilled.
void KivActivityTrustLayer::updateUI() {
    if (!m_trust)
        return;
    for (const Request& request : m_requests)
        for (ox::Node* node : {request.complete, request.lacking, request.fulfilled, request.twoFoods,
                               request.oneFood})
            shopui::setShown(node, false);
    for (ox::Node* button : {static_cast<ox::Node*>(m_receiveAward), static_cast<ox::Node*>(m_unableReceive),
                             static_cast<ox::Node*>(m_received)})
        shopui::setShown(button, false);

    const ActivityTrustOneDayInfo day = m_trust->getActivityTrustOneDayInfo();
    for (int r = 0; r < kRequestCount; ++r) {
        const Request& shown = m_requests[static_cast<size_t>(r)];
        const ActivityTrustRequest& asked = day.requests[static_cast<size_t>(r)];
        const ItemBoxCellInfo& foodA = asked.pairs[0];
        const ItemBoxCellInfo& foodB = asked.pairs[1];
        const ItemBoxCellInfo& reward = asked.pairs[2];
        // pairs[0] and pairs[1] are the foods asked and pairs[2] is the pay, whatever the number
        // of foods. A request for one food therefore uses pairs 0 and 2 and leaves pairs[1]
        // unread.
        if (m_trust->getTrustFoodCount(static_cast<unsigned>(r)) == 1) {
            shopui::setShown(shown.oneFood, true);
            if (shown.oneFoodCell)
                shown.oneFoodCell->initialize(foodA.id, foodA.count, true, true, true, true, true, false);
        } else {
            shopui::setShown(shown.twoFoods, true);
            if (shown.twoFoodCells[0])
                shown.twoFoodCells[0]->initialize(foodA.id, foodA.count, true, true, true, true, true, false);
            if (shown.twoFoodCells[1])
                shown.twoFoodCells[1]->initialize(foodB.id, foodB.count, true, true, true, true, true, false);
        }
        if (shown.rewardCell)
            shown.rewardCell->initialize(reward.id, reward.count, true, true, false, true, true, false);

        switch (m_trust->getActivityTrustState(r)) {
        case ActivityTrust::TRUST_STATE_READY:
            shopui::setShown(shown.complete, true);
            break;
        case ActivityTrust::TRUST_STATE_DONE:
            shopui::setShown(shown.fulfilled, true);
            break;
        case ActivityTrust::TRUST_STATE_LACKING:
            shopui::setShown(shown.lacking, true);
            // The lacking node is dimmed to 60 out of 255 but still matters for taps: onComplete
            // answers it with a tip.
            if (shown.lacking)
                shown.lacking->setOpacity(kLackingOpacity);
            break;
        }
    }
    // The award has the same three states as a request, each with its own button; for example,
    // LACKING shows m_unableReceive, which onReceiveAward answers with a tip.
    switch (m_trust->getReceiveAwardState()) {
    case ActivityTrust::TRUST_STATE_READY:
        shopui::setShown(m_receiveAward, true);
        break;
    case ActivityTrust::TRUST_STATE_LACKING:
        shopui::setShown(m_unableReceive, true);
        break;
    case ActivityTrust::TRUST_STATE_DONE:
        shopui::setShown(m_received, true);
        break;
    }
    shopui::showText(m_diamondCount, formatTextString("X %d", m_trust->getAwardDiamondCount()));
}

bool KivActivityTrustLayer::onKivEquipmentCtrlSelect(KivEquipmentCtrl* cell) {
    (void)cell;
    return true;
}

// Expects m_trust to be set and r to be 0 to 2; onComplete, its caller, sees to both.
void KivActivityTrustLayer::complete(int r) {
    // Only a request whose foods are held now: the foods are taken before the reward is given.
    if (m_trust->getActivityTrustState(r) != ActivityTrust::TRUST_STATE_READY)
        return;
    // Tested before anything changes, so without the item box the request is neither marked as
    // done nor charged.
    BItemBox* box = BItemBox::getInstance();
    if (!box)
        return;
    // A copy, so the foods taken and the reward given below come from the same record whatever
    // marking the request does to the activity.
    const ActivityTrustRequest asked = m_trust->getActivityTrustOneDayInfo().requests[static_cast<size_t>(r)];
    m_trust->setActivityTrustState(r, true);
    box->deleteItem(asked.pairs[0].id, asked.pairs[0].count);
    // The second pair counts only for a request with two foods, matching what updateUI showed.
    if (m_trust->getTrustFoodCount(static_cast<unsigned>(r)) == 2)
        box->deleteItem(asked.pairs[1].id, asked.pairs[1].count);
    box->addItem(asked.pairs[2].id, asked.pairs[2].count, true);
    if (KivEquipmentCtrl* cell = m_requests[static_cast<size_t>(r)].rewardCell)
        cell->doReceiveAwardEffect();
    m_trust->increaseFinishTimes();
    // All three requests are redrawn, since the foods just taken or the one just paid may decide
    // whether another request can be completed.
    updateUI();
}

// One handler serves all three requests: the sender is looked up among their nodes. A fulfilled
// node matches neither test, so it does nothing, and a node absent from the layout cannot match
// because a null sender is turned away first.
void KivActivityTrustLayer::onComplete(ox::Ref* sender, unsigned int controlEvent) {
    (void)controlEvent;
    if (!m_trust || !sender)
        return;
    for (int r = 0; r < kRequestCount; ++r) {
        const Request& request = m_requests[static_cast<size_t>(r)];
        if (sender == request.complete) {
            complete(r);
            return;
        }
        if (sender == request.lacking) {
            shopui::showTips(m_tipsCtrl, "ActivityTrustUncomplete");
            return;
        }
    }
}

// The state is asked again besides the button, because the button only reflects the last updateUI.
void KivActivityTrustLayer::onReceiveAward(ox::Ref* sender, unsigned int controlEvent) {
    (void)controlEvent;
    if (!m_trust || !sender)
        return;
    if (sender == m_unableReceive) {
        shopui::showTips(m_tipsCtrl, "ActivityTrustUnreceive");
    } else if (sender == m_receiveAward && m_trust->getReceiveAwardState() == ActivityTrust::TRUST_STATE_READY) {
        m_trust->setReceiveAwardState(true);
        if (BItemBox* box = BItemBox::getInstance())
            box->addDiamond(m_trust->getAwardDiamondCount(), ADD_DIAMOND_TRUST);
        m_trust->setDoActivityTime(Helper::getInternetTime());
        m_trust->setActivityAwardsState(ACTIVITY_AWARD_RECEIVED);
        // Swaps the receive button for the one that fits the new state.
        updateUI();
    }
}

void KivActivityTrustLayer::onClose(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    // Must come before the removal, which can release the popup and with it m_trust.
    activityui::tellInfoChange(m_trust);
    removeFromParent();
}
