/*
 * Decides an escape attempt once, at the start, and keeps the outcome for the stop step. The phase
 * then waits on its popup, so the scene is popped only after the player has seen the result.
 */
#include "battle/BattlePhaseGetAway.h"

#include "Helper.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "battle/BattlePhaseDataCenter.h"
#include "battle/KivBattleEscapeLayer.h"
#include "scene/Node.h"

BattlePhaseGetAway::~BattlePhaseGetAway() = default;

void BattlePhaseGetAway::onStart() {
    const BattlePhaseDataCenter* center = BattlePhaseDataCenter::getInstance();
    const int rate = center ? center->getEscapeRate() : 0;
    // With a rate of 30, rolls 0 to 29 succeed and 30 to 99 fail; without a data centre the rate
    // is 0 and no roll succeeds.
    m_success = static_cast<int>(Helper::randomUniform() * 100) < rate;
    ox::EventLog::emit("battle", std::string("escape ") + (m_success ? "succeeds" : "fails"));
    KivBattleEscapeLayer* popup = KivBattleEscapeLayer::layer(m_success);
    ox::Node* parent = center ? center->getParentLayer() : nullptr;
    if (popup && parent) {
        parent->addChild(popup, 20);
        // Kept only once it is attached to a parent; otherwise the first update finds no popup and
        // ends the phase.
        m_popup = popup;
    }
}

void BattlePhaseGetAway::onUpdate(float /*dt*/) {
    // The popup hides itself a second after it entered; without one there is nothing to wait for.
    if (!m_popup || !m_popup->isVisible())
        setEnd();
}

void BattlePhaseGetAway::onStop() {
    if (m_success)
        ox::Director::getInstance()->popScene();
}
