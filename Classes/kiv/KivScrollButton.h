#pragma once

#include "controls/ControlButton.h"
#include "kiv/KivScreen.h"
#include "layout/ControlButtonLoader.h"
#include "sprite/Scale9Sprite.h"  // the button's inline destructor needs it whole

// A button inside a scrolled list. It cannot be pressed through the part of it that the list has scrolled
// out of view, and a finger that drags more than a little turns the press into a scroll: the release then
// fires touch-up-outside, never touch-up-inside.
//
// The list's visible area is the nearest ancestor tagged kScrollAreaTag; a button without one behaves as a
// plain button apart from the drag rule.
class KivScrollButton final : public ox::ControlButton {
public:
    static constexpr int kScrollAreaTag = 20140806;
    static constexpr float kDragDistance = 25;

    static KivScrollButton* create() { return ox::createObject<KivScrollButton>(); }

    void onEnter() override;
    void onExit() override;

    // Outside the scroll area, or after the press turned into a drag, every touch is outside the button.
    bool isTouchInside(ox::Touch* touch) override;
    bool onTouchBegan(ox::Touch* touch) override;
    void onTouchMoved(ox::Touch* touch) override;
    void onTouchEnded(ox::Touch* touch) override;
    void onTouchCancelled(ox::Touch* touch) override;

    ox::Node* getScrollArea() const { return m_scrollArea; }
    bool isMoved() const { return m_moved; }

private:
    // An ancestor, so it outlives the button's time in the scene.
    ox::Node* m_scrollArea = nullptr;
    bool m_moved = false;
};

class KivScrollButtonLoader final
    : public KivNodeLoader<KivScrollButtonLoader, KivScrollButton, ox::ControlButtonLoader> {};
