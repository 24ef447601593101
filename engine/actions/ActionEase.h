#pragma once

#include "actions/Action.h"
#include "base/Ref.h"

namespace ox {

// Runs an interval action on a reshaped time curve: same duration, same ends, another pace in between. Every
// `create` returns an autoreleased action, or null (with one log line) for a null action or a rate not above
// 0.
class ActionEase : public ActionInterval {
public:
    bool initWithAction(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    ActionInterval* getInnerAction() const { return m_inner.get(); }
    // The reshaped time for `t` in 0..1; 0 and 1 stay where they are.
    virtual float ease(float t) const = 0;

protected:
    RefPtr<ActionInterval> m_inner;
};

class EaseRateAction : public ActionEase {
public:
    bool init(ActionInterval* action, float rate);
    float getRate() const { return m_rate; }

protected:
    float m_rate = 1;
};

// Slow start: t^rate.
class EaseIn final : public EaseRateAction {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    float ease(float t) const override;
};

// Slow end: t^(1/rate).
class EaseOut final : public EaseRateAction {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    float ease(float t) const override;
};

// Slow at both ends: the first half is EaseIn squeezed into it, the second its mirror.
class EaseInOut final : public EaseRateAction {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    float ease(float t) const override;
};

// 1 - cos(t pi/2).
class EaseSineIn final : public ActionEase {
public:
    static EaseSineIn* create(ActionInterval* action);
    bool init(ActionInterval* action) { return initWithAction(action); }
    float ease(float t) const override;
};

// sin(t pi/2).
class EaseSineOut final : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* action);
    bool init(ActionInterval* action) { return initWithAction(action); }
    float ease(float t) const override;
};

// (1 - cos(t pi)) / 2.
class EaseSineInOut final : public ActionEase {
public:
    static EaseSineInOut* create(ActionInterval* action);
    bool init(ActionInterval* action) { return initWithAction(action); }
    float ease(float t) const override;
};

}  // namespace ox
