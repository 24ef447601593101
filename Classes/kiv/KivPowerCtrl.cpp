/*
 * Runs the power banner as two parallel action sequences, one on the panel and one on the label.
 * Both start in changePower(), and their timings are matched so that the number changes while the
 * panel is in view.
 */
#include "kiv/KivPowerCtrl.h"

#include "BGMManager.h"
#include "actions/ActionInterval.h"
#include "kiv/LabelChange.h"
#include "label/LabelTTF.h"

const std::vector<KivPowerCtrl::Member> KivPowerCtrl::kMembers = {
    KIV_MEMBER("container", m_container),
    KIV_MEMBER("power", m_power),
};

KivPowerCtrl* KivPowerCtrl::layer() {
    return fromLayout("power_ctrl.kivi");
}

void KivPowerCtrl::onEnter() {
    KivScreen::onEnter();
    if (ox::Node* parent = getParent())
        parent->reorderChild(this, kZOrder);
}

void KivPowerCtrl::onExit() {
    setVisible(false);
    KivScreen::onExit();
}

// With a banner 200 high and a panel 60 high this gives 200 - 60 - 24 = 116, while the hidden
// position is 200.
float KivPowerCtrl::shownPanelY() const {
    const float panelHeight = m_container ? m_container->getContentSize().height : 0;
    return getContentSize().height - panelHeight - kTopMargin;
}

float KivPowerCtrl::hiddenPanelY() const {
    return getContentSize().height;
}

// The label holds the old value for 0.3 s while the panel slides in, then counts for 0.5 s. The
// panel rests for 2.5 s and leaves, about 3.1 s after the start.
void KivPowerCtrl::changePower(int oldPower, int newPower) {
    setVisible(true);
    // A second call restarts both sequences; without the stops, old and new actions would drive
    // the same nodes together.
    if (m_power)
        m_power->stopAllActions();
    if (m_container)
        m_container->stopAllActions();
    if (m_power)
        m_power->runAction(ox::Sequence::create(LabelChange::create(0, oldPower, oldPower),
                                                ox::DelayTime::create(kCountDelay),
                                                LabelChange::create(kCountSeconds, oldPower, newPower)));
    if (m_container) {
        const float x = m_container->getPositionX();
        m_container->runAction(ox::Sequence::create(
            ox::FadeIn::create(0), ox::MoveTo::create(kSlideSeconds, ox::Vec2(x, shownPanelY())),
            ox::DelayTime::create(0.5f), ox::DelayTime::create(2.0f),
            ox::MoveTo::create(kSlideSeconds, ox::Vec2(x, hiddenPanelY())), ox::FadeOut::create(0)));
    }
    if (BGMManager* bgm = BGMManager::getInstance())
        bgm->playSound(kSound);
}

ox::Node* KivPowerCtrlLoader::createNode(ox::Node* parent, ox::NodeReader* reader) {
    if (parent)
        return KivPowerCtrl::layer();
    return KivNodeLoader::createNode(parent, reader);
}
