/*
 * Actions that move a ProgressTimer's percentage in a straight line over their duration. Starting
 * resolves the target to a timer and records where the run begins; each update blends from there
 * to the goal, so halfway from 20 to 80 sets 50. With no timer found, updates do nothing.
 */
#include "misc/ProgressActions.h"

#include "base/Log.h"
#include "misc/ProgressTimer.h"

namespace ox {

ProgressTo* ProgressTo::create(float duration, float percentage) {
    auto* action = new ProgressTo();
    action->initWithDuration(duration, percentage);
    action->autorelease();
    return action;
}

bool ProgressTo::initWithDuration(float duration, float percentage) {
    ActionInterval::initWithDuration(duration);
    m_to = percentage;
    return true;
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_timer = dynamic_cast<ProgressTimer*>(target);
    if (!m_timer && target)
        logError("%s: target %s is not a progress timer", "ProgressTo", target->getTypeName().c_str());
    if (m_timer)
        m_from = m_timer->getPercentage();
}

void ProgressTo::update(float t) {
    if (m_timer)
        m_timer->setPercentage(m_from + (m_to - m_from) * t);
}

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    auto* action = new ProgressFromTo();
    action->initWithDuration(duration, fromPercentage, toPercentage);
    action->autorelease();
    return action;
}

bool ProgressFromTo::initWithDuration(float duration, float fromPercentage, float toPercentage) {
    ProgressTo::initWithDuration(duration, toPercentage);
    m_start = fromPercentage;
    return true;
}

void ProgressFromTo::startWithTarget(Node* target) {
    ProgressTo::startWithTarget(target);
    // Must follow the base call, which fills m_from with the timer's current percentage; the other
    // way round the given start would be overwritten.
    m_from = m_start;
}

}  // namespace ox
