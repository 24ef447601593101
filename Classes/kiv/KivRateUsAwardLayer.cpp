/*
 * Shows the thanks notice over the running scene and settles it when the player confirms. The kind
 * given to showLayer() decides both whether the reward is visible and whether onOk() grants
 * diamonds, so the two agree.
 */
#include "kiv/KivRateUsAwardLayer.h"

#include "BItemBox.h"
#include "User.h"
#include "base/Director.h"
#include "save/SaveFile.h"

const std::vector<KivRateUsAwardLayer::Member> KivRateUsAwardLayer::kMembers = {
    KIV_MEMBER("reward_node", m_rewardNode),
};

const std::vector<KivSelector> KivRateUsAwardLayer::kSelectors = {
    KIV_SELECTOR("on_ok", onOk),
};

KivRateUsAwardLayer* KivRateUsAwardLayer::showLayer(int kind) {
    // Without a running scene there is nowhere to show it, so the layout is not even read.
    ox::Director* director = ox::Director::getInstanceIfExists();
    if (!director || !director->getRunningScene())
        return nullptr;
    KivRateUsAwardLayer* notice = fromLayout("rate_us_award.kivi");
    if (!notice)
        return nullptr;
    notice->m_kind = kind;
    if (notice->m_rewardNode)
        notice->m_rewardNode->setVisible(kind == kRewardKind);
    if (!kiv::addToRunningScene(notice, kZOrder))
        return nullptr;
    return notice;
}

void KivRateUsAwardLayer::onOk(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    // A second tap before the notice is gone must not grant the diamonds again.
    if (m_taken)
        return;
    m_taken = true;
    if (m_kind == kRewardKind) {
        if (BItemBox* box = BItemBox::getInstance())
            box->addDiamond(kRewardDiamonds, ADD_DIAMOND_VIDEO_AD);
    }
    if (User* user = User::getInstance())
        user->setRateUsAwardReceived(true);
    if (SaveFile* file = SaveFile::getInstance())
        file->setNeedSaveFlag(true);
    // Kept last, because leaving the parent may destroy this object.
    removeFromParent();
}
