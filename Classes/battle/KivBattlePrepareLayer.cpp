/*
 * Shows the start banner for a fixed time, with a count in auto mode. initialize() reads the
 * battle's data centre once, so the auto mode has to be set before layer() is called; hiding the
 * banner is what ends its display.
 */
#include "battle/KivBattlePrepareLayer.h"

#include <string>

#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "battle/BattlePhaseDataCenter.h"
#include "label/LabelTTF.h"

const std::vector<KivBattlePrepareLayer::Member> KivBattlePrepareLayer::kMembers = {
    KIV_MEMBER("title", m_title),
    KIV_MEMBER("time", m_time),
};

KivBattlePrepareLayer* KivBattlePrepareLayer::layer() {
    KivBattlePrepareLayer* banner = fromLayout("battle_prepare.kivi");
    if (banner)
        banner->initialize();
    return banner;
}

void KivBattlePrepareLayer::initialize() {
    const BattlePhaseDataCenter* center = BattlePhaseDataCenter::getInstance();
    const bool autoMode = center && center->getAutoMode();
    float hold = kHoldSeconds;
    if (autoMode) {
        // Ticks once a second: the label starts at 3, shows 2 and 1 on the next two ticks, and the
        // third tick brings the counter to 0.
        schedule(&KivBattlePrepareLayer::countDown, 1.0f);
        m_counter = kCountFrom;
        if (m_time)
            m_time->setString(std::to_string(kCountFrom));
        hold = kAutoHoldSeconds;
    }
    runAction(ox::Sequence::create(ox::DelayTime::create(hold),
                                   ox::CallFunc::create([this] { setVisible(false); })));
    if (m_time)
        m_time->setVisible(autoMode);
}

void KivBattlePrepareLayer::countDown(float /*dt*/) {
    const int next = m_counter - 1;
    m_counter = next;
    // At 0 the timer stops before the label is written, so "0" is never shown.
    if (next < 1) {
        unschedule(&KivBattlePrepareLayer::countDown);
        return;
    }
    if (m_time)
        m_time->setString(std::to_string(next));
}
