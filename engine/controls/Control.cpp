/*
 * Gives touch controls their state flags, their list of event handlers and the tests for whether a
 * touch may land on them. The three state setters store a flag and call the virtual needsLayout(),
 * where a subclass refreshes its look from getState(). A registration is split into one entry per
 * event bit, so sending, counting and removal work bit by bit. Entries carry increasing ids, which
 * let a send continue correctly while handlers change the list.
 */
#include "controls/Control.h"

#include <algorithm>

#include "event/Touch.h"

namespace ox {

Control::Control() = default;

Control* Control::create() {
    return createObject<Control>();
}

bool Control::init() {
    if (!Layer::init())
        return false;
    // Controls are placed by their anchor and sized by their content, unlike full-screen layers.
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Empty until a subclass sizes it.
    setContentSize(Size());
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kDefaultTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void Control::setEnabled(bool enabled) {
    m_enabled = enabled;
    needsLayout();
}

void Control::setSelected(bool selected) {
    m_selected = selected;
    needsLayout();
}

void Control::setHighlighted(bool highlighted) {
    m_highlighted = highlighted;
    needsLayout();
}

ControlState Control::getState() const {
    if (!m_enabled)
        return ControlState::Disabled;
    if (m_highlighted)
        return ControlState::Highlighted;
    if (m_selected)
        return ControlState::Selected;
    return ControlState::Normal;
}

void Control::addTargetWithActionForControlEvents(Ref* target, SEL_CONTROL action, unsigned int events) {
    if (!action)
        return;
    // A mask of TouchDown and TouchUpInside (1 | 32) becomes two entries, which can later be
    // removed separately. Bits from kCount up are ignored.
    for (int i = 0; i < ControlEvent::kCount; ++i) {
        unsigned int bit = 1u << i;
        if (!(events & bit))
            continue;
        // The same target and action are kept once per event, so registering again does not call
        // them twice.
        bool present = std::any_of(m_invocations.begin(), m_invocations.end(), [&](const Invocation& inv) {
            return inv.event == bit && inv.target == target && inv.action == action;
        });
        if (!present)
            m_invocations.push_back(Invocation{m_nextInvocationId++, bit, target, action, nullptr});
    }
}

void Control::addTargetWithActionForControlEvents(Ref* target, ControlHandler handler, unsigned int events) {
    if (!handler)
        return;
    for (int i = 0; i < ControlEvent::kCount; ++i) {
        unsigned int bit = 1u << i;
        // Function objects cannot be compared, so there is no duplicate check: a handler added
        // twice runs twice.
        if (events & bit)
            m_invocations.push_back(Invocation{m_nextInvocationId++, bit, target, nullptr, handler});
    }
}

void Control::removeTargetWithActionForControlEvents(Ref* target, SEL_CONTROL action, unsigned int events) {
    m_invocations.erase(std::remove_if(m_invocations.begin(), m_invocations.end(),
                                       [&](const Invocation& inv) {
                                           return (inv.event & events) && (!target || inv.target == target) &&
                                                  (!action || inv.action == action);
                                       }),
                        m_invocations.end());
}

size_t Control::handlerCount(unsigned int event) const {
    // Counts entries, so one handler registered for two events counts twice when the mask covers
    // both.
    return static_cast<size_t>(
        std::count_if(m_invocations.begin(), m_invocations.end(),
                      [&](const Invocation& inv) { return (inv.event & event) != 0; }));
}

void Control::sendActionsForControlEvents(unsigned int events) {
    RefPtr<Control> self(this);  // a handler may drop the last outside reference
    for (int i = 0; i < ControlEvent::kCount; ++i) {
        unsigned int bit = 1u << i;
        if (!(events & bit))
            continue;
        // Ids are gathered instead of iterators, which a handler could invalidate by changing the
        // list. A handler added for this same bit meanwhile waits for the next send, but one added
        // for a higher bit of the mask still runs in this one.
        std::vector<unsigned long long> ids;
        for (const auto& inv : m_invocations)
            if (inv.event == bit)
                ids.push_back(inv.id);
        for (unsigned long long id : ids) {
            auto it = std::find_if(m_invocations.begin(), m_invocations.end(),
                                   [&](const Invocation& inv) { return inv.id == id; });
            if (it == m_invocations.end())
                continue;  // removed by an earlier handler
            // Copied so that the function being called survives if it removes its own entry.
            Invocation inv = *it;
            if (inv.handler)
                inv.handler(this, bit);
            else if (inv.target)
                (inv.target->*inv.action)(this, bit);
        }
    }
}

bool Control::isTouchInside(Touch* touch) {
    if (!touch)
        return false;
    // Without a parent the touch location is compared with the box as it is.
    Vec2 p = getParent() ? getParent()->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    return getBoundingBox().containsPoint(p);
}

Vec2 Control::getTouchLocation(Touch* touch) const {
    return convertTouchToNodeSpace(touch);
}

bool Control::hasVisibleParents() const {
    for (const Node* p = getParent(); p; p = p->getParent())
        if (!p->isVisible())
            return false;
    return true;
}

bool Control::canTakeTouches() const {
    return m_enabled && isVisible() && hasVisibleParents();
}

void Control::onExit() {
    // Drops the highlight without sending any event, and through the virtual setter so that
    // subclasses can undo their press effects.
    if (m_highlighted)
        setHighlighted(false);
    Layer::onExit();
}

}  // namespace ox
