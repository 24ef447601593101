/*
 * Shows the contact page and decides, from the device and the player's award state, whether rating
 * is offered and where the button leads.
 */
#include "kiv/KivHintContactUsLayer.h"

#include "MyDevice.h"
#include "User.h"
#include "controls/ControlButton.h"
#include "kiv/KivRateUsLayer.h"

const std::vector<KivHintContactUsLayer::Member> KivHintContactUsLayer::kMembers = {
    KIV_MEMBER("rate_us_btn", m_rateUsBtn),
};

const std::vector<KivSelector> KivHintContactUsLayer::kSelectors = {
    KIV_SELECTOR("on_rate_us", onRateUs),
};

KivHintContactUsLayer* KivHintContactUsLayer::layer() {
    KivHintContactUsLayer* page = fromLayout("hint_contact_us.kivi");
    if (page)
        page->initialize();
    return page;
}

void KivHintContactUsLayer::initialize() {
    // Read once, when the page is built; a later change in the device's answer does not reach a
    // page already shown.
    if (m_rateUsBtn)
        m_rateUsBtn->setVisible(MyDevice::isRateUsEnable());
}

void KivHintContactUsLayer::onRateUs(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    const User* user = User::getInstance();
    // Without a user the award counts as not received, so the prompt opens.
    if (user && user->isRateUsAwardReceived()) {
        MyDevice::doRateUs();
        return;
    }
    kiv::addToRunningScene(KivRateUsLayer::layer(), kRateUsZOrder);
}
