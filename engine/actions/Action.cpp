#include "actions/Action.h"

#include <algorithm>

namespace ox {

void Action::startWithTarget(Node* target) {
    m_originalTarget = target;
    m_target = target;
}

void Action::stop() {
    m_target = nullptr;
}

bool ActionInterval::initWithDuration(float duration) {
    // A zero duration would divide by zero in update; the smallest positive float stands in for it.
    m_duration = duration > 0 ? duration : 1.1920929e-07f;
    m_elapsed = 0;
    m_firstTick = true;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0;
    m_firstTick = true;
}

void ActionInterval::step(float dt) {
    if (m_firstTick) {
        m_firstTick = false;
        m_elapsed = 0;
    }
    // Float frame steps: slack so that n steps of 1/n s finish the action on the n-th step.
    m_elapsed += dt;
    if (m_elapsed + 1e-5f >= m_duration)
        m_elapsed = std::max(m_elapsed, m_duration);
    update(std::max(0.0f, std::min(1.0f, m_elapsed / std::max(m_duration, 1.1920929e-07f))));
}

void ActionInstant::step(float dt) {
    (void)dt;
    update(1);
}

}  // namespace ox
