#pragma once

#include "scene/Node.h"
#include "sprite/Sprite.h"

namespace ox {

enum class ProgressTimerType { Radial, Bar };

// Shows part of a sprite by a percentage: a radial timer sweeps from twelve o'clock around the midpoint
// (clockwise, or anticlockwise in reverse direction); a bar timer shows a rectangle that grows from the
// midpoint along the axes whose change rate is 1 (an axis with rate 0 is always shown whole).
//
// The sprite is held, not a child; the timer takes its content size, colour and opacity are passed on to it.
class ProgressTimer : public Node {
public:
    // Null (and a log line) without a sprite.
    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);

    Sprite* getSprite() const { return m_sprite.get(); }
    void setSprite(Sprite* sprite);

    ProgressTimerType getType() const { return m_type; }
    void setType(ProgressTimerType type) { m_type = type; }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return m_percentage; }
    // In the sprite's unit square; clamped to 0..1.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return m_midpoint; }
    // Bar timers: how much each axis follows the percentage (0..1 each).
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return m_barChangeRate; }
    // Radial timers only.
    void setReverseDirection(bool reverse) { m_reverse = reverse; }
    bool isReverseDirection() const { return m_reverse; }

    // Bar timers: the part of the content box shown now, in node space.
    Rect getBarVisibleRect() const;
    // Radial timers: the angle swept from twelve o'clock in degrees, clockwise positive.
    float getSweepAngle() const;

    void setColor(const Color3B& color) override;
    void setOpacity(uint8_t opacity) override;

    // Draws the shown part of the sprite (one draw call) while something is shown.
    void draw() override;

private:
    RefPtr<Sprite> m_sprite;
    ProgressTimerType m_type = ProgressTimerType::Radial;
    float m_percentage = 0;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_barChangeRate{1, 1};
    bool m_reverse = false;
};

}  // namespace ox
