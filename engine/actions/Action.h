#pragma once

#include "base/Ref.h"

namespace ox {

class Node;

// Base of every action. The action manager calls `startWithTarget`, then `step(dt)` once a frame until
// `isDone()`, then `stop()`.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual void step(float dt) = 0;
    // `t` runs from 0 to 1 over the action's duration.
    virtual void update(float t) { (void)t; }
    virtual bool isDone() const { return true; }

    Node* getTarget() const { return m_target; }
    void setTarget(Node* target) { m_target = target; }
    Node* getOriginalTarget() const { return m_originalTarget; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Action() = default;
    Node* m_target = nullptr;
    Node* m_originalTarget = nullptr;
    int m_tag = kInvalidTag;
};

// An action with a duration in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    void setDuration(float d) { m_duration = d; }

protected:
    float m_duration = 0;
};

// Runs over time: `update(t)` gets the fraction of the duration elapsed. Game code subclasses it for actions
// of its own (counting labels, say).
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return m_elapsed >= m_duration; }
    float getElapsed() const { return m_elapsed; }

protected:
    float m_elapsed = 0;
    bool m_firstTick = true;
};

// Done in one step.
class ActionInstant : public FiniteTimeAction {
public:
    void step(float dt) override;
    bool isDone() const override { return true; }
};

}  // namespace ox
