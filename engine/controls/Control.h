#pragma once

#include <functional>
#include <vector>

#include "scene/Layer.h"

namespace ox {

// The events a control fires, as bits: handlers are registered for a mask and get the single bit that fired.
namespace ControlEvent {
constexpr unsigned int TouchDown = 1 << 0;
constexpr unsigned int DragInside = 1 << 1;
constexpr unsigned int DragOutside = 1 << 2;
constexpr unsigned int DragEnter = 1 << 3;
constexpr unsigned int DragExit = 1 << 4;
constexpr unsigned int TouchUpInside = 1 << 5;
constexpr unsigned int TouchUpOutside = 1 << 6;
constexpr unsigned int TouchCancel = 1 << 7;
constexpr unsigned int ValueChanged = 1 << 8;
constexpr unsigned int AllEvents = (1 << 9) - 1;
constexpr int kCount = 9;
}  // namespace ControlEvent

enum class ControlState : unsigned int { Normal = 1, Highlighted = 2, Disabled = 4, Selected = 8 };

// Handlers of control events: `void T::onPress(Ref* sender, unsigned int event)`.
using SEL_CONTROL = void (Ref::*)(Ref*, unsigned int);
using ControlHandler = std::function<void(Ref* sender, unsigned int event)>;

// Base of buttons, sliders and edit boxes: a node that takes single touches (priority 1, swallowing) and
// tells registered handlers about them. Targets are not retained: a screen that owns a control registers
// itself and the control dies with the screen. Touches reach a control only while it is enabled and it and
// all its ancestors are visible.
class Control : public Layer {
public:
    static constexpr int kDefaultTouchPriority = 1;

    Control();
    static Control* create();
    bool init() override;

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    virtual void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    virtual void setHighlighted(bool highlighted);
    bool isHighlighted() const { return m_highlighted; }
    // Disabled wins over highlighted, highlighted over selected.
    ControlState getState() const;

    void addTargetWithActionForControlEvents(Ref* target, SEL_CONTROL action, unsigned int events);
    template <typename T, typename U>
    void addTargetWithActionForControlEvents(T* target, void (U::*action)(Ref*, unsigned int),
                                             unsigned int events) {
        addTargetWithActionForControlEvents(static_cast<Ref*>(target), static_cast<SEL_CONTROL>(action),
                                            events);
    }
    // A function handler; `target` (may be null) only identifies it for removal.
    void addTargetWithActionForControlEvents(Ref* target, ControlHandler handler, unsigned int events);

    // Removes the handlers of the events in the mask that match: a null target matches every target and a
    // null action every action (function handlers only match a null action).
    void removeTargetWithActionForControlEvents(Ref* target, SEL_CONTROL action, unsigned int events);
    template <typename T, typename U>
    void removeTargetWithActionForControlEvents(T* target, void (U::*action)(Ref*, unsigned int),
                                                unsigned int events) {
        removeTargetWithActionForControlEvents(static_cast<Ref*>(target), static_cast<SEL_CONTROL>(action),
                                               events);
    }
    void removeAllTargets() { m_invocations.clear(); }
    size_t handlerCount(unsigned int event) const;

    // Calls, for each bit of the mask from the lowest, every handler registered for it, with that bit.
    // Handlers may remove handlers or the control itself meanwhile.
    virtual void sendActionsForControlEvents(unsigned int events);

    // Whether the touch lies on the control's bounding box, in its parent's space.
    virtual bool isTouchInside(Touch* touch);
    // The touch in the control's own space.
    Vec2 getTouchLocation(Touch* touch) const;
    // True when every ancestor is visible.
    bool hasVisibleParents() const;
    // Whether a touch may start on the control now: enabled, visible all the way up.
    bool canTakeTouches() const;

    // Brings the look in line with the state; subclasses override.
    virtual void needsLayout() {}

    // A control that leaves the scene mid-press forgets the press.
    void onExit() override;

private:
    struct Invocation {
        unsigned long long id;
        unsigned int event;
        Ref* target;
        SEL_CONTROL action;
        ControlHandler handler;
    };

    std::vector<Invocation> m_invocations;
    unsigned long long m_nextInvocationId = 0;
    bool m_enabled = true;
    bool m_selected = false;
    bool m_highlighted = false;
};

}  // namespace ox
