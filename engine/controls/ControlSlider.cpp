/*
 * Turns a touch position into a value and lays the pictures out from that value. A touch that
 * begins on the slider marks it selected, and while it stays selected, moves and the release go
 * through valueForLocation into setValue. setValue is where the value changes: it clamps, lays
 * out, then fires value-changed, so listeners see the pictures already in place. The range setters
 * also end in setValue, so moving a bound can fire the event too.
 */
#include "controls/ControlSlider.h"

#include <algorithm>

#include "event/Touch.h"
#include "sprite/Sprite.h"

namespace ox {

ControlSlider::ControlSlider() = default;

ControlSlider* ControlSlider::create() {
    return createObject<ControlSlider>();
}

ControlSlider* ControlSlider::create(Node* background, Node* progress, Node* thumb) {
    auto* slider = new ControlSlider();
    if (slider->initWithSprites(background, progress, thumb)) {
        slider->autorelease();
        return slider;
    }
    delete slider;
    return nullptr;
}

ControlSlider* ControlSlider::create(const std::string& backgroundFile, const std::string& progressFile,
                                     const std::string& thumbFile) {
    Sprite* background = Sprite::create(backgroundFile);
    Sprite* progress = Sprite::create(progressFile);
    Sprite* thumb = Sprite::create(thumbFile);
    // Checked here because initWithSprites takes a null picture as one left out on purpose and
    // would build a slider without it.
    if (!background || !progress || !thumb)
        return nullptr;
    return create(background, progress, thumb);
}

bool ControlSlider::init() {
    return initWithSprites(nullptr, nullptr, nullptr);
}

bool ControlSlider::initWithSprites(Node* background, Node* progress, Node* thumb) {
    if (!Control::init())
        return false;
    m_background = background;
    m_progress = progress;
    m_thumb = thumb;
    if (m_background) {
        m_background->setAnchorPoint(Vec2(0.5f, 0.5f));
        addChild(m_background);
        setContentSize(m_background->getBoundingBox().size);
    }
    if (m_progress) {
        // Anchored at the left edge, so changing the x scale moves only the right end.
        m_progress->setAnchorPoint(Vec2(0, 0.5f));
        m_progressScaleX = m_progress->getScaleX();
        addChild(m_progress);
    }
    if (m_thumb) {
        m_thumb->setAnchorPoint(Vec2(0.5f, 0.5f));
        addChild(m_thumb);
    }
    needsLayout();
    return true;
}

void ControlSlider::setValue(float value) {
    value = std::max(m_minimumValue, std::min(m_maximumValue, value));
    // An unchanged value stops here, so holding the finger still or dragging past an end fires
    // nothing more.
    if (value == m_value)
        return;
    m_value = value;
    needsLayout();
    sendActionsForControlEvents(ControlEvent::ValueChanged);
}

void ControlSlider::setMinimumValue(float value) {
    m_minimumValue = value;
    m_minimumAllowedValue = value;
    if (m_minimumValue >= m_maximumValue) {
        m_maximumValue = m_minimumValue + 1;
        m_maximumAllowedValue = m_maximumValue;
    }
    // Pulls the current value into the new range: with value 0 and range 0 to 1, a minimum of 5
    // makes the maximum 6 and the value 5, which fires value-changed.
    setValue(m_value);
}

void ControlSlider::setMaximumValue(float value) {
    m_maximumValue = value;
    m_maximumAllowedValue = value;
    if (m_maximumValue <= m_minimumValue) {
        m_minimumValue = m_maximumValue - 1;
        m_minimumAllowedValue = m_minimumValue;
    }
    setValue(m_value);
}

// With width 200 and range 0 to 10, x = 50 gives share 0.25 and value 2.5; a maximum allowed value
// of 2 then cuts it to 2. Positions beyond the ends count as the ends, and a zero width picks the
// minimum.
float ControlSlider::valueForLocation(const Vec2& location) const {
    const float width = getContentSize().width;
    float share = width > 0 ? std::max(0.0f, std::min(1.0f, location.x / width)) : 0;
    float value = m_minimumValue + share * (m_maximumValue - m_minimumValue);
    return std::max(m_minimumAllowedValue, std::min(m_maximumAllowedValue, value));
}

bool ControlSlider::isTouchInside(Touch* touch) {
    if (!touch)
        return false;
    // The bounding box is in the parent's space, so the touch is converted to that space as well.
    Vec2 p = getParent() ? getParent()->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    Rect box = getBoundingBox();
    if (m_thumb) {
        const float thumbWidth = m_thumb->getBoundingBox().size.width;
        box.origin.x -= thumbWidth / 2;
        box.size.width += thumbWidth;
    }
    return box.containsPoint(p);
}

void ControlSlider::setContentSize(const Size& size) {
    Control::setContentSize(size);
    needsLayout();
}

void ControlSlider::needsLayout() {
    const Size size = getContentSize();
    const float range = m_maximumValue - m_minimumValue;
    const float share = range > 0 ? (m_value - m_minimumValue) / range : 0;
    if (m_background)
        m_background->setPosition(Vec2(size.width / 2, size.height / 2));
    if (m_progress) {
        m_progress->setPosition(Vec2(0, size.height / 2));
        m_progress->setScaleX(m_progressScaleX * share);
    }
    if (m_thumb)
        m_thumb->setPosition(Vec2(size.width * share, size.height / 2));
}

bool ControlSlider::onTouchBegan(Touch* touch) {
    if (!canTakeTouches() || !isTouchInside(touch))
        return false;
    // Selected doubles as the dragging flag that the move and release handlers test.
    setSelected(true);
    setValue(valueForLocation(getTouchLocation(touch)));
    return true;
}

void ControlSlider::onTouchMoved(Touch* touch) {
    if (isSelected())
        setValue(valueForLocation(getTouchLocation(touch)));
}

void ControlSlider::onTouchEnded(Touch* touch) {
    if (isSelected())
        setValue(valueForLocation(getTouchLocation(touch)));
    setSelected(false);
}

// Keeps the value reached so far; a cancelled drag is not rolled back.
void ControlSlider::onTouchCancelled(Touch* touch) {
    (void)touch;
    setSelected(false);
}

}  // namespace ox
