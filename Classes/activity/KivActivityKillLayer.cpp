/*
 * Fills the level-challenge popup from the kill activity and answers its buttons. layer() finds
 * the activity, registers the popup for resets and fills it; the destructor takes that
 * registration back. updateUI() derives everything shown from the activity as it is now, so the
 * first fill, a daily reset and a granted award share it. The popup keeps no progress of its own.
 */
#include "activity/KivActivityKillLayer.h"

#include "Helper.h"
#include "WorldLayer.h"
#include "activity/ActivityKill.h"
#include "activity/ActivityUi.h"
#include "base/Director.h"
#include "controls/ControlButton.h"
#include "kiv/KivEquipmentCtrl.h"
#include "label/LabelTTF.h"
#include "shop/ShopUi.h"

const std::vector<KivActivityKillLayer::Member> KivActivityKillLayer::kMembers = {
    KIV_MEMBER("receive_award", m_receiveAward),
    KIV_MEMBER("received", m_received),
    KIV_MEMBER("unable_receive", m_unableReceive),
    KIV_MEMBER("label_challenge_progress", m_labelChallengeProgress),
    KIV_MEMBER("challenge_count", m_challengeCount),
    KIV_MEMBER("equipmentCtrl", m_equipmentCtrl),
};

const std::vector<KivSelector> KivActivityKillLayer::kSelectors = {
    KIV_SELECTOR("on_close", onClose),
    KIV_SELECTOR("on_receive_award", onReceiveAward),
};

KivActivityKillLayer* KivActivityKillLayer::layer() {
    KivActivityKillLayer* popup = fromLayout("activity_level_challenge.kivi");
    if (!popup)
        return nullptr;
    popup->m_kill = activityui::find<ActivityKill>("ActivityKill");
    activityui::listenToReset(popup->m_kill, popup);
    popup->updateUI();
    return popup;
}

KivActivityKillLayer::~KivActivityKillLayer() {
    // Matches listenToReset() in layer(), so that a reset after the popup's end does not call a
    // deleted object.
    activityui::stopListeningToReset("ActivityKill", m_kill, this);
}

void KivActivityKillLayer::updateUI() {
    if (!m_kill)
        return;
    const int total = m_kill->getActivityDbInfo().totalTimes;
    const int runs = m_kill->getFinishTimes();
    shopui::showNumber(m_challengeCount, total);
    shopui::showText(m_labelChallengeProgress, formatTextString("%d / %d", runs, total));
    if (m_equipmentCtrl) {
        ItemBoxCellInfo pills;
        m_kill->getContributionExpDan(pills);
        m_equipmentCtrl->initialize(pills.id, pills.count, true, true, false, true, true, false);
    }
    // All three are hidden first, so a refresh cannot leave the button of an earlier state beside
    // the new one.
    for (ox::Node* button : {static_cast<ox::Node*>(m_receiveAward), static_cast<ox::Node*>(m_received),
                             static_cast<ox::Node*>(m_unableReceive)})
        shopui::setShown(button, false);
    // With a total of 10, 9 runs show the go button; 10 runs show the receive button while the
    // award waits, and the received button in any other award state.
    if (runs < total)
        shopui::setShown(m_unableReceive, true);
    else if (m_kill->getActivityAwardsState() == ACTIVITY_AWARD_WAITING)
        shopui::setShown(m_receiveAward, true);
    else
        shopui::setShown(m_received, true);
}

void KivActivityKillLayer::onReceiveAward(ox::Ref* sender, unsigned int controlEvent) {
    (void)controlEvent;
    if (!m_kill || !sender)
        return;
    // One handler serves several buttons, told apart by the sender; a tap on the received button
    // matches neither branch and does nothing.
    if (sender == m_unableReceive) {
        ox::Director::getInstance()->popToSceneStackLevel(1);
        if (WorldLayer* world = WorldLayer::getInstance())
            world->talkToChallengeNpc();
    } else if (sender == m_receiveAward) {
        // The effect only for a grant: a second tap before the refresh gives nothing.
        if (m_kill->onAwards() && m_equipmentCtrl)
            m_equipmentCtrl->doReceiveAwardEffect();
        updateUI();
    }
}

void KivActivityKillLayer::onClose(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    // Must come before the removal, which may drop the last reference to the popup and with it
    // m_kill.
    activityui::tellInfoChange(m_kill);
    removeFromParent();
}
