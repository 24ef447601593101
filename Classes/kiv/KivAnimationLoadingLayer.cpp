/*
 * Moves one wide node across the screen in two halves, both driven by step() under the same
 * schedule key. showAnimation() starts again from the left, while hideAnimation() carries on from
 * the current x.
 */
#include "kiv/KivAnimationLoadingLayer.h"

namespace {
const char* const kStepKey = "curtain_step";
}

const std::vector<KivAnimationLoadingLayer::Member> KivAnimationLoadingLayer::kMembers = {
    KIV_MEMBER("bg_node", m_bgNode),
};

KivAnimationLoadingLayer* KivAnimationLoadingLayer::layer() {
    return fromLayout("animation_loading.kivi");
}

float KivAnimationLoadingLayer::width() const {
    return m_bgNode ? m_bgNode->getContentSize().width : 0;
}

void KivAnimationLoadingLayer::showAnimation() {
    m_showing = true;
    m_x = -width();
    if (m_bgNode)
        m_bgNode->setPositionX(m_x);
    setVisible(true);
    schedule([this](float dt) { step(dt); }, kStepKey, kStepSeconds);
}

void KivAnimationLoadingLayer::hideAnimation() {
    m_showing = false;
    schedule([this](float dt) { step(dt); }, kStepKey, kStepSeconds);
}

void KivAnimationLoadingLayer::step(float dt) {
    (void)dt;
    m_x += kStepPoints;
    const float w = width();
    // The stop is clamped because a step can overshoot: with a width of 1500, five steps reach
    // -500 and x is set back to -562.5.
    if (m_showing && m_x >= -(w * 3 * 0.125f)) {
        m_x = -(w * 3 * 0.125f);
        unschedule(kStepKey);
    } else if (!m_showing && m_x >= w * 0.25f) {
        m_x = w * 0.25f;
        setVisible(false);
        unschedule(kStepKey);
    }
    if (m_bgNode)
        m_bgNode->setPositionX(m_x);
}
