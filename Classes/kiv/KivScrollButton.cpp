/*
 * Judges touches by two things: the scroll area looked up on entering the scene, and a flag set
 * once the finger travels too far. While the flag is set, isTouchInside refuses every touch and no
 * new press begins.
 */
#include "kiv/KivScrollButton.h"

#include "event/Touch.h"

void KivScrollButton::onEnter() {
    m_scrollArea = nullptr;
    for (ox::Node* node = getParent(); node; node = node->getParent()) {
        if (node->getTag() == kScrollAreaTag) {
            m_scrollArea = node;
            break;
        }
    }
    ox::ControlButton::onEnter();
}

void KivScrollButton::onExit() {
    ox::ControlButton::onExit();
    m_scrollArea = nullptr;
    m_moved = false;
}

bool KivScrollButton::isTouchInside(ox::Touch* touch) {
    if (!touch || m_moved)
        return false;
    if (m_scrollArea) {
        const ox::Size& size = m_scrollArea->getContentSize();
        const ox::Vec2 point = m_scrollArea->convertToNodeSpace(touch->getLocation());
        if (!ox::Rect(0, 0, size.width, size.height).containsPoint(point))
            return false;
    }
    return ox::ControlButton::isTouchInside(touch);
}

bool KivScrollButton::onTouchBegan(ox::Touch* touch) {
    if (m_moved)
        return false;
    return ox::ControlButton::onTouchBegan(touch);
}

void KivScrollButton::onTouchMoved(ox::Touch* touch) {
    // Measured straight from the start point: 15 across and 20 down is exactly 25, still a press.
    // Moving back does not clear the flag.
    if (touch && !m_moved && (touch->getLocation() - touch->getStartLocation()).length() > kDragDistance)
        m_moved = true;
    ox::ControlButton::onTouchMoved(touch);
}

void KivScrollButton::onTouchEnded(ox::Touch* touch) {
    // The flag must outlast the base handler, or a drag's release could count as inside.
    ox::ControlButton::onTouchEnded(touch);
    m_moved = false;
}

void KivScrollButton::onTouchCancelled(ox::Touch* touch) {
    ox::ControlButton::onTouchCancelled(touch);
    m_moved = false;
}
