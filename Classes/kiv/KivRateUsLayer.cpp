/*
 * Runs the rating prompt from its opening to the player's return from the store. The manager's
 * start flag links the steps: onRateUs() raises it, the background hook then notes the time, and
 * the foreground hook clears it and measures the absence. A long enough absence replaces the
 * prompt with the award notice, a shorter one changes its text.
 */
#include "kiv/KivRateUsLayer.h"

#include <cstdlib>
#include <string>

#include "MyDevice.h"
#include "RateUsManager.h"
#include "base/Clock.h"
#include "kiv/KivRateUsAwardLayer.h"
#include "save/SaveFile.h"

namespace {

void requestSave() {
    if (SaveFile* file = SaveFile::getInstance())
        file->setNeedSaveFlag(true);
}

}  // namespace

const std::vector<KivRateUsLayer::Member> KivRateUsLayer::kMembers = {
    KIV_MEMBER("normal_text", m_normalText),
    KIV_MEMBER("cheat_text", m_cheatText),
    KIV_MEMBER("reward_node", m_rewardNode),
};

const std::vector<KivSelector> KivRateUsLayer::kSelectors = {
    KIV_SELECTOR("on_rate_us", onRateUs),
    KIV_SELECTOR("on_close", onClose),
};

KivRateUsLayer* KivRateUsLayer::layer() {
    KivRateUsLayer* prompt = fromLayout("rate_us.kivi");
    if (prompt)
        prompt->initialize();
    return prompt;
}

void KivRateUsLayer::initialize() {
    if (m_normalText)
        m_normalText->setVisible(true);
    if (m_cheatText)
        m_cheatText->setVisible(false);
    if (m_rewardNode)
        m_rewardNode->setVisible(false);
}

void KivRateUsLayer::showLayer() {
    updateUi();
    setVisible(true);
}

void KivRateUsLayer::updateUi() {
    RateUsManager* rate = RateUsManager::getInstance();
    if (m_rewardNode)
        m_rewardNode->setVisible(rate && rate->getRateUsKey() == "2");
}

void KivRateUsLayer::onRateUs(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    // Raised before the store opens, so the background hook that follows already finds it set and
    // records the time.
    if (RateUsManager* rate = RateUsManager::getInstance())
        rate->setStartRateUs(true);
    MyDevice::doRateUs();
}

void KivRateUsLayer::onClose(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    if (RateUsManager* rate = RateUsManager::getInstance())
        rate->setShowRateUsLayer(false);
    // Asks for a save after the manager has been told to stop showing the prompt.
    requestSave();
    removeFromParent();
}

void KivRateUsLayer::onEnterBackgroundNotify() {
    RateUsManager* rate = RateUsManager::getInstance();
    // Other trips to the background are not timed.
    if (rate && rate->getStartRateUs())
        m_leftAt = ox::Clock::wallTime();
}

void KivRateUsLayer::onEnterForegroundNotify() {
    RateUsManager* rate = RateUsManager::getInstance();
    if (!rate || !rate->getStartRateUs())
        return;
    // Flag and time are both reset here, so a later return without a new tap on the rate button
    // does nothing.
    rate->setStartRateUs(false);
    // A return the prompt never saw leave counts as no time away.
    const time_t away = m_leftAt != 0 ? ox::Clock::wallTime() - m_leftAt : 0;
    m_leftAt = 0;
    // The comparison is strict: 30 seconds away still shows the other text, 31 opens the notice.
    if (away > kCommentSeconds) {
        rate->setShowRateUsLayer(false);
        rate->setWriteComment(true);
        // The key "2" becomes kind 2, the one with the reward; a key that is not a number becomes
        // 0, which shows no reward.
        const int kind = std::atoi(rate->getRateUsKey().c_str());
        // Keeps this prompt alive until the notice is up: removing it may destroy it.
        ox::RefPtr<KivRateUsLayer> self(this);
        removeFromParent();
        KivRateUsAwardLayer::showLayer(kind);
        return;
    }
    if (m_normalText)
        m_normalText->setVisible(false);
    if (m_cheatText)
        m_cheatText->setVisible(true);
}
