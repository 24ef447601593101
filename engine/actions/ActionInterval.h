#pragma once

#include <cstdint>
#include <vector>

#include "actions/Action.h"
#include "base/Ref.h"
#include "base/Types.h"

namespace ox {

// The actions that run over time. Every `create` returns an autoreleased action, or null (with one log line)
// when its arguments make no sense. A duration of zero or less finishes on the first step.
//
// "By" actions work relative to the target's state when they start; "To" actions read that state in
// `startWithTarget` and end exactly on the value asked for. An action object runs in one place at a time: a
// container (Sequence, Spawn, Repeat, RepeatForever, the eases) keeps its inner actions and restarts them
// itself.

// Waits.
class DelayTime final : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
};

// Moves by `delta`. Several moves running on one node at once (a move inside a jump, say) add up: each one
// carries on from wherever the others put the node.
class MoveBy final : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 m_delta;
    Vec2 m_start;
    Vec2 m_previous;
};

class MoveTo final : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 m_end;
    Vec2 m_start;
};

// Hops `jumps` times (0 is a plain move) of `height` points while moving by `delta`; adds up with other moves
// like MoveBy.
class JumpBy final : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    bool init(float duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 m_delta;
    float m_height = 0;
    int m_jumps = 0;
    Vec2 m_start;
    Vec2 m_previous;
};

class JumpTo final : public ActionInterval {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    bool init(float duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 m_end;
    float m_height = 0;
    int m_jumps = 0;
    Vec2 m_start;
};

// A cubic curve from the start position through two control points to the end.
struct BezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint1;
    Vec2 controlPoint2;
};

// The points of the config are relative to the start position; adds up with other moves like MoveBy.
class BezierBy final : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    BezierConfig m_config;
    Vec2 m_start;
    Vec2 m_previous;
};

// The points of the config are in the parent's space.
class BezierTo final : public ActionInterval {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    BezierConfig m_config;  // absolute
    BezierConfig m_relative;
    Vec2 m_start;
};

class ScaleTo final : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float m_endX = 1, m_endY = 1;
    float m_startX = 1, m_startY = 1;
};

// Multiplies the start scale.
class ScaleBy final : public ActionInterval {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float m_byX = 1, m_byY = 1;
    float m_startX = 1, m_startY = 1;
};

// Turns the shorter way round to `degrees` and ends on exactly that value (which may differ from the way's
// end by whole turns).
class RotateTo final : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float m_end = 0;
    float m_start = 0;
    float m_diff = 0;
};

// Degrees, clockwise.
class RotateBy final : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float m_angle = 0;
    float m_start = 0;
};

// Opacity from the current value to `opacity`.
class FadeTo final : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    uint8_t m_to = 255;
    uint8_t m_from = 255;
};

// Opacity from 0 to 255, whatever the node had before.
class FadeIn final : public ActionInterval {
public:
    static FadeIn* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    void update(float t) override;
};

// Opacity from 255 to 0, whatever the node had before.
class FadeOut final : public ActionInterval {
public:
    static FadeOut* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    void update(float t) override;
};

class TintTo final : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
    bool init(float duration, const Color3B& to);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B m_to;
    Color3B m_from;
};

// Adds to each channel of the start colour; the result is held within 0..255.
class TintBy final : public ActionInterval {
public:
    static TintBy* create(float duration, int16_t dr, int16_t dg, int16_t db);
    bool init(float duration, int16_t dr, int16_t dg, int16_t db);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    int16_t m_dr = 0, m_dg = 0, m_db = 0;
    Color3B m_from;
};

// Runs its actions one after the other; an instant action runs at its moment, several in a row in the same
// step. Its inner actions cannot repeat forever (create gives null).
class Sequence final : public ActionInterval {
public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
        return create(std::vector<FiniteTimeAction*>{first, second});
    }
    // Sequence::create(a, b, c): no terminating null; a null action gives null.
    template <typename... Actions>
    static Sequence* create(FiniteTimeAction* first, Actions*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }

    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    // Expects `t` not to go back within one run.
    void update(float t) override;

private:
    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    std::vector<float> m_starts;  // start time of each action
    float m_total = 0;            // the real sum, zero for instants only
    size_t m_current = 0;         // first action not yet finished
    bool m_currentStarted = false;
};

// Runs its actions together; lasts as long as the longest. Its inner actions cannot repeat forever.
class Spawn final : public ActionInterval {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
        return create(std::vector<FiniteTimeAction*>{first, second});
    }
    template <typename... Actions>
    static Spawn* create(FiniteTimeAction* first, Actions*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }

    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    struct Child {
        RefPtr<FiniteTimeAction> action;
        bool finished = false;
    };
    std::vector<Child> m_children;
    float m_total = 0;
};

// Runs its action `times` times (at least once); each round restarts it, so a "To" action reads its start
// state again and a "By" action carries on from where the last round ended.
class Repeat final : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    bool init(FiniteTimeAction* action, unsigned int times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    FiniteTimeAction* getInnerAction() const { return m_inner.get(); }

private:
    RefPtr<FiniteTimeAction> m_inner;
    unsigned int m_times = 1;
    unsigned int m_completed = 0;
};

// Restarts its action whenever it ends; never done, only stopped.
class RepeatForever final : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

    ActionInterval* getInnerAction() const { return m_inner.get(); }

private:
    RefPtr<ActionInterval> m_inner;
};

}  // namespace ox
