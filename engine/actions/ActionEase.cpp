/*
 * Plays an interval action with its time bent by a curve. The wrapper takes over the inner
 * action's duration and is stepped in its place: the inner one is started and stopped along with
 * it and gets ease(t) through update, never a step of its own. The subclasses supply the curve,
 * and the ones with a rate check it before the shared initWithAction.
 */
#include "actions/ActionEase.h"

#include <cmath>

#include "actions/ActionInterval.h"
#include "base/Log.h"
#include "base/Types.h"

namespace ox {

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) {
        logError("ActionEase: null action");
        return false;
    }
    if (dynamic_cast<RepeatForever*>(action)) {
        logError("ActionEase: the action repeats forever and has no curve to reshape");
        return false;
    }
    m_inner = action;
    // Read once: changing the inner action's duration later does not change this one's.
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // The end is passed as exactly 1, since containers such as Sequence take t >= 1 as their end
    // and a curve may round to just below it.
    m_inner->update(t >= 1 ? 1 : ease(t));
}

bool EaseRateAction::init(ActionInterval* action, float rate) {
    // Written this way round so that NaN is refused too.
    if (!(rate > 0)) {
        logError("EaseRateAction: rate %g is not above 0", rate);
        return false;
    }
    m_rate = rate;
    return initWithAction(action);
}

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    return createObject<EaseIn>(action, rate);
}

float EaseIn::ease(float t) const {
    return std::pow(t, m_rate);
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    return createObject<EaseOut>(action, rate);
}

float EaseOut::ease(float t) const {
    // With rate 2, t = 0.25 gives 0.5.
    return std::pow(t, 1 / m_rate);
}

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    return createObject<EaseInOut>(action, rate);
}

float EaseInOut::ease(float t) const {
    // With rate 2, t = 0.25 becomes 0.5 and gives 0.125; t = 0.75 becomes 1.5 and gives 0.875.
    t *= 2;
    if (t < 1)
        return 0.5f * std::pow(t, m_rate);
    return 1.0f - 0.5f * std::pow(2 - t, m_rate);
}

EaseSineIn* EaseSineIn::create(ActionInterval* action) {
    return createObject<EaseSineIn>(action);
}

float EaseSineIn::ease(float t) const {
    return 1 - std::cos(t * kPi / 2);
}

EaseSineOut* EaseSineOut::create(ActionInterval* action) {
    return createObject<EaseSineOut>(action);
}

float EaseSineOut::ease(float t) const {
    return std::sin(t * kPi / 2);
}

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) {
    return createObject<EaseSineInOut>(action);
}

float EaseSineInOut::ease(float t) const {
    return 0.5f * (1 - std::cos(t * kPi));
}

}  // namespace ox
