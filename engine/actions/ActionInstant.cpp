/*
 * Actions that do their whole work in one update: calling a function, or showing, hiding,
 * toggling, removing or placing the target. The progress value is ignored, as they run once,
 * either from ActionInstant::step or when a container reaches them. The call-back forms are all
 * stored as a function taking the target, so CallFunc::update serves them all.
 */
#include "actions/ActionInstant.h"

#include <utility>

#include "scene/Node.h"

namespace ox {

// --- CallFunc / CallFuncN

CallFunc* CallFunc::create(std::function<void()> fn) {
    // Checked before wrapping: the lambda below is never empty itself, so init would accept it and
    // the call would throw std::bad_function_call.
    if (!fn) {
        logError("CallFunc: empty function");
        return nullptr;
    }
    return createBound([fn = std::move(fn)](Node*) { fn(); }, nullptr);
}

CallFunc* CallFunc::createBound(std::function<void(Node*)> fn, Ref* keepAlive) {
    return createObject<CallFunc>(std::move(fn), keepAlive);
}

bool CallFunc::init(std::function<void(Node*)> fn, Ref* keepAlive) {
    if (!fn)
        return false;
    m_fn = std::move(fn);
    // Null for plain functions: whatever those capture must outlive the action by other means.
    m_keepAlive = keepAlive;
    return true;
}

void CallFunc::update(float t) {
    (void)t;
    // The call-back may stop this action or remove its target; the action manager keeps both alive meanwhile.
    if (m_fn)
        m_fn(m_target);
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
    if (!fn) {
        logError("CallFuncN: empty function");
        return nullptr;
    }
    return createObject<CallFuncN>(std::move(fn), nullptr);
}

// --- visibility, removal, placing

Show* Show::create() {
    return createObject<Show>();
}

void Show::update(float t) {
    (void)t;
    if (m_target)
        m_target->setVisible(true);
}

Hide* Hide::create() {
    return createObject<Hide>();
}

void Hide::update(float t) {
    (void)t;
    if (m_target)
        m_target->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() {
    return createObject<ToggleVisibility>();
}

void ToggleVisibility::update(float t) {
    (void)t;
    // Reads the state when it runs, so a second run undoes the first.
    if (m_target)
        m_target->setVisible(!m_target->isVisible());
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return createObject<RemoveSelf>(cleanup);
}

void RemoveSelf::update(float t) {
    (void)t;
    if (m_target)
        m_target->removeFromParentAndCleanup(m_cleanup);
}

Place* Place::create(const Vec2& position) {
    return createObject<Place>(position);
}

void Place::update(float t) {
    (void)t;
    if (m_target)
        m_target->setPosition(m_position);
}

}  // namespace ox
