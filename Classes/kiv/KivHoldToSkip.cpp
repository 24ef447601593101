/*
 * Times a continuous hold with two timers on the host: one runs per frame and drives the ring and
 * the skip action, the other runs each second and only changes the number shown. attach() must
 * come first, then arm(), before touches have an effect. m_holding is true exactly while both
 * timers are scheduled, and each way a hold ends goes through stopTimers().
 */
#include "kiv/KivHoldToSkip.h"

#include <string>

#include "controls/ControlButton.h"
#include "label/LabelTTF.h"
#include "misc/ProgressTimer.h"
#include "scene/Node.h"
#include "sprite/Sprite.h"

namespace {
const std::string kFrameTimer = "hold_to_skip_frame";
const std::string kSecondTimer = "hold_to_skip_second";
}  // namespace

KivHoldToSkip::~KivHoldToSkip() {
    // The host's timers call into this member; the host's node part still stands while its members go.
    stopTimers();
}

void KivHoldToSkip::attach(ox::Node* host, const Parts& parts, std::function<void()> onSkip) {
    m_host = host;
    m_parts = parts;
    m_onSkip = std::move(onSkip);
    if (m_parts.skipTip)
        m_parts.skipTip->setVisible(false);
    if (m_parts.circleNode)
        m_parts.circleNode->setVisible(false);
    // The check on m_ring keeps a repeated attach() from adding a second ring.
    if (m_parts.topCircle && m_parts.circleNode && !m_ring) {
        m_ring = ox::ProgressTimer::create(m_parts.topCircle);
        if (m_ring) {
            m_ring->setType(ox::ProgressTimerType::Radial);
            m_ring->setPercentage(0);
            m_ring->setPosition(m_parts.topCircle->getPosition());
            m_parts.circleNode->addChild(m_ring.get());
            m_parts.topCircle->setVisible(false);
        }
    }
    resetRing();
}

void KivHoldToSkip::arm() {
    m_armed = true;
    if (m_parts.skipTip)
        m_parts.skipTip->setVisible(true);
    if (m_parts.screenBtn)
        m_parts.screenBtn->setVisible(false);
}

void KivHoldToSkip::touchBegan() {
    // The m_holding test keeps a second finger from scheduling the timers again or restarting the
    // count.
    if (!m_armed || m_holding || !m_host)
        return;
    m_holding = true;
    m_host->schedule([this](float dt) { onFrame(dt); }, kFrameTimer);
    m_host->schedule([this](float dt) { onSecond(dt); }, kSecondTimer, 1.0f);
}

void KivHoldToSkip::touchEnded() {
    stopTimers();
    resetRing();
}

void KivHoldToSkip::onFrame(float dt) {
    m_heldTime += dt;
    if (m_heldTime >= kRingShownAfter && m_parts.circleNode)
        m_parts.circleNode->setVisible(true);
    // A hold of 1.5 s gives 1.5 * 100 / 3 = 50 percent.
    if (m_ring)
        m_ring->setPercentage(m_heldTime * 100.0f / kHoldSeconds);
    if (m_heldTime < kHoldSeconds)
        return;
    // Stopped before the action runs, so one hold cannot trigger it again on the next frame.
    stopTimers();
    if (m_parts.circleNode)
        m_parts.circleNode->setVisible(false);
    // The action may remove (and so free) the host and this member with it: nothing of this object is
    // touched after it.
    std::function<void()> onSkip = m_onSkip;
    // Calling the local copy keeps the function alive even if it destroys this object and
    // m_onSkip.
    if (onSkip)
        onSkip();
}

void KivHoldToSkip::onSecond(float dt) {
    (void)dt;
    // Shows 2 after the first second and 1 after the next; the skip itself depends on m_heldTime,
    // not on this number.
    --m_countdown;
    if (m_parts.secondCount)
        m_parts.secondCount->setString(std::to_string(m_countdown));
}

void KivHoldToSkip::stopTimers() {
    // Does nothing when no hold is running, so the destructor and touchEnded() may call it at any
    // time, even before attach().
    if (m_holding && m_host) {
        m_host->unschedule(kFrameTimer);
        m_host->unschedule(kSecondTimer);
    }
    m_holding = false;
}

void KivHoldToSkip::resetRing() {
    if (m_parts.circleNode)
        m_parts.circleNode->setVisible(false);
    if (m_ring)
        m_ring->setPercentage(0);
    m_heldTime = 0;
    m_countdown = kCountdownStart;
    if (m_parts.secondCount)
        m_parts.secondCount->setString(std::to_string(m_countdown));
}
