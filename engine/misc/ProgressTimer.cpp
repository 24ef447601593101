#include "misc/ProgressTimer.h"

#include <algorithm>

#include "base/Log.h"
#include "render/DrawPrimitives.h"

namespace ox {

namespace {

float clamp01(float v) {
    return std::max(0.0f, std::min(1.0f, v));
}

// The shown interval of one axis (as fractions of the side): `span` long, centred on the midpoint, pushed
// back inside 0..1.
void axisInterval(float midpoint, float span, float& low, float& high) {
    low = midpoint - span / 2;
    high = midpoint + span / 2;
    if (low < 0) {
        high -= low;
        low = 0;
    }
    if (high > 1) {
        low -= high - 1;
        high = 1;
    }
    low = clamp01(low);
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    if (!sprite) {
        logError("ProgressTimer: create given no sprite");
        return nullptr;
    }
    auto* timer = new ProgressTimer();
    if (!timer->initWithSprite(sprite)) {
        delete timer;
        return nullptr;
    }
    timer->autorelease();
    return timer;
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    m_sprite = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float percentage) {
    m_percentage = std::max(0.0f, std::min(100.0f, percentage));
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    m_midpoint = Vec2(clamp01(midpoint.x), clamp01(midpoint.y));
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    m_barChangeRate = Vec2(clamp01(rate.x), clamp01(rate.y));
}

Rect ProgressTimer::getBarVisibleRect() const {
    float alpha = m_percentage / 100;
    float spanX = (1 - m_barChangeRate.x) + m_barChangeRate.x * alpha;
    float spanY = (1 - m_barChangeRate.y) + m_barChangeRate.y * alpha;
    float x0, x1, y0, y1;
    axisInterval(m_midpoint.x, spanX, x0, x1);
    axisInterval(m_midpoint.y, spanY, y0, y1);
    const Size& size = getContentSize();
    return Rect(x0 * size.width, y0 * size.height, (x1 - x0) * size.width, (y1 - y0) * size.height);
}

float ProgressTimer::getSweepAngle() const {
    return m_percentage * 3.6f * (m_reverse ? -1 : 1);
}

void ProgressTimer::setColor(const Color3B& color) {
    Node::setColor(color);
    if (m_sprite)
        m_sprite->setColor(color);
}

void ProgressTimer::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    if (m_sprite)
        m_sprite->setOpacity(opacity);
}

void ProgressTimer::draw() {
    if (!m_sprite || !m_sprite->getTexture() || m_percentage <= 0)
        return;
    if (GLProgram* program = m_sprite->getShaderProgram()) {
        program->use();
        program->setUniformsForBuiltins();
    }
    draw::addDrawCalls(1);
}

}  // namespace ox
