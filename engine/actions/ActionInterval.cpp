/*
 * Changes a node's position, scale, rotation, opacity or colour over time, and combines actions
 * into sequences, parallel groups and repeats. init stores the parameters, startWithTarget notes
 * the node's state where the effect depends on it, and update(t) computes the value from that
 * start, so a started action can be started again later. Sequence, Spawn and Repeat turn their own
 * t back into seconds and hand each inner action its fraction through update; RepeatForever has no
 * end to take a fraction of and steps its inner action instead.
 */
#include "actions/ActionInterval.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Log.h"
#include "scene/Node.h"

namespace ox {

namespace {

// Float frame steps: an inner action whose end lies this close ahead counts as reached, as the top-level step
// does, so that n frames of 1/n s end an inner action on the n-th frame and not one frame late.
constexpr float kSlack = 1e-5f;

// The time reached within a container of `duration` seconds; the end (t = 1) reaches every inner end however
// the floats round.
float timeAt(float t, float duration) {
    // Infinity passes the test `now + kSlack >= end` for any finite end. Containers must therefore
    // make that test before they compute a fraction from the result.
    return t >= 1 ? std::numeric_limits<float>::infinity() : t * duration;
}

float clamp01(float v) {
    return std::max(0.0f, std::min(1.0f, v));
}

uint8_t toByte(float v) {
    // Clamped before the cast, since converting an out-of-range float to uint8_t is undefined: 300
    // gives 255, -20 gives 0, and 127.5 rounds to 128.
    return static_cast<uint8_t>(std::lround(std::max(0.0f, std::min(255.0f, v))));
}

Vec2 jumpOffset(const Vec2& delta, float height, int jumps, float t) {
    // Each jump is a parabola over its own share of t, peaking at `height` when frac is 0.5, on
    // top of the straight line to delta. Height 40 with 2 jumps at t = 0.125: frac is 0.25 and the
    // arc adds 30. At t = 1 frac is back at 0, so the end is delta itself; with 0 jumps the path
    // is the straight line.
    float frac = std::fmod(t * static_cast<float>(jumps), 1.0f);
    float y = height * 4 * frac * (1 - frac) + delta.y * t;
    return Vec2(delta.x * t, y);
}

float bezierAt(float a, float b, float c, float d, float t) {
    // Cubic Bezier; the four weights add up to 1. At t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}

// Relative config: the curve starts at the origin.
Vec2 bezierOffset(const BezierConfig& c, float t) {
    return Vec2(bezierAt(0, c.controlPoint1.x, c.controlPoint2.x, c.endPosition.x, t),
                bezierAt(0, c.controlPoint1.y, c.controlPoint2.y, c.endPosition.y, t));
}

// Moves that add up: whatever moved the node since our last step (another action, game code) shifts our
// start.
void setStackedPosition(Node* target, Vec2& start, Vec2& previous, const Vec2& offset) {
    // Example on one axis: start is 100 and we last set 110, but the node is now at 115. Start
    // becomes 105, and an offset of 12 puts the node at 117, so the foreign 5 is kept.
    start += target->getPosition() - previous;
    Vec2 p = start + offset;
    target->setPosition(p);
    previous = p;
}

bool isForever(const FiniteTimeAction* action) {
    // Looking at the outermost action is enough for the types here: the containers and ActionEase
    // refuse a RepeatForever, so none is hidden inside them.
    return dynamic_cast<const RepeatForever*>(action) != nullptr;
}

// Checks the inner actions of a container; logs and returns false on a null or endless one.
bool checkInnerActions(const char* who, const std::vector<FiniteTimeAction*>& actions) {
    if (actions.empty()) {
        logError("%s: no actions", who);
        return false;
    }
    // The position in the log line counts from 0.
    for (size_t i = 0; i < actions.size(); ++i) {
        if (!actions[i]) {
            logError("%s: action %zu is null", who, i);
            return false;
        }
        if (isForever(actions[i])) {
            logError("%s: action %zu repeats forever and would never end", who, i);
            return false;
        }
    }
    return true;
}

}  // namespace

// --- DelayTime

DelayTime* DelayTime::create(float duration) {
    return createObject<DelayTime>(duration);
}

// --- MoveBy / MoveTo

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return createObject<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta) {
    m_delta = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Both equal at the start, so the first update finds no foreign movement to add.
    m_start = m_previous = target->getPosition();
}

void MoveBy::update(float t) {
    if (m_target)
        setStackedPosition(m_target, m_start, m_previous, m_delta * t);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createObject<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
    m_end = position;
    return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void MoveTo::update(float t) {
    // Writes absolute positions: whatever else moves the node meanwhile is overwritten, unlike
    // with MoveBy. The end is set directly because start + (end - start) may round to something
    // beside it.
    if (m_target)
        m_target->setPosition(t >= 1 ? m_end : m_start + (m_end - m_start) * t);
}

// --- JumpBy / JumpTo

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return createObject<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps) {
    // Zero is allowed and gives a straight move.
    if (jumps < 0) {
        logError("JumpBy: negative number of jumps %d", jumps);
        return false;
    }
    m_delta = delta;
    m_height = height;
    m_jumps = jumps;
    return initWithDuration(duration);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = m_previous = target->getPosition();
}

void JumpBy::update(float t) {
    if (m_target)
        setStackedPosition(m_target, m_start, m_previous, jumpOffset(m_delta, m_height, m_jumps, t));
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return createObject<JumpTo>(duration, position, height, jumps);
}

bool JumpTo::init(float duration, const Vec2& position, float height, int jumps) {
    if (jumps < 0) {
        logError("JumpTo: negative number of jumps %d", jumps);
        return false;
    }
    m_end = position;
    m_height = height;
    m_jumps = jumps;
    return initWithDuration(duration);
}

void JumpTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void JumpTo::update(float t) {
    if (!m_target)
        return;
    // The offset is measured from the noted start, so m_end - m_start plays the part that m_delta
    // has in JumpBy.
    m_target->setPosition(t >= 1 ? m_end : m_start + jumpOffset(m_end - m_start, m_height, m_jumps, t));
}

// --- BezierBy / BezierTo

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    return createObject<BezierBy>(duration, config);
}

bool BezierBy::init(float duration, const BezierConfig& config) {
    m_config = config;
    return initWithDuration(duration);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = m_previous = target->getPosition();
}

void BezierBy::update(float t) {
    if (m_target)
        setStackedPosition(m_target, m_start, m_previous, bezierOffset(m_config, t));
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    return createObject<BezierTo>(duration, config);
}

bool BezierTo::init(float duration, const BezierConfig& config) {
    m_config = config;
    return initWithDuration(duration);
}

void BezierTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
    // The config holds absolute points, while bezierOffset wants them relative to the start: from
    // (100, 50), an end of (300, 50) becomes (200, 0). m_config stays untouched, so a later start
    // from another place converts afresh.
    m_relative.endPosition = m_config.endPosition - m_start;
    m_relative.controlPoint1 = m_config.controlPoint1 - m_start;
    m_relative.controlPoint2 = m_config.controlPoint2 - m_start;
}

void BezierTo::update(float t) {
    if (m_target)
        m_target->setPosition(t >= 1 ? m_config.endPosition : m_start + bezierOffset(m_relative, t));
}

// --- ScaleTo / ScaleBy

ScaleTo* ScaleTo::create(float duration, float scale) {
    return createObject<ScaleTo>(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createObject<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    m_endX = scaleX;
    m_endY = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!m_target)
        return;
    // The two axes run independently and land exactly on their end values.
    m_target->setScaleX(t >= 1 ? m_endX : m_startX + (m_endX - m_startX) * t);
    m_target->setScaleY(t >= 1 ? m_endY : m_startY + (m_endY - m_startY) * t);
}

ScaleBy* ScaleBy::create(float duration, float scale) {
    return createObject<ScaleBy>(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return createObject<ScaleBy>(duration, scaleX, scaleY);
}

bool ScaleBy::init(float duration, float scaleX, float scaleY) {
    m_byX = scaleX;
    m_byY = scaleY;
    return initWithDuration(duration);
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleBy::update(float t) {
    if (!m_target)
        return;
    // The factors multiply the scale found at the start: from 2 by 1.5 the end is 3, and halfway
    // is 2.5. A second run starts from 3 and ends at 4.5.
    float endX = m_startX * m_byX, endY = m_startY * m_byY;
    m_target->setScaleX(t >= 1 ? endX : m_startX + (endX - m_startX) * t);
    m_target->setScaleY(t >= 1 ? endY : m_startY + (endY - m_startY) * t);
}

// --- RotateTo / RotateBy

RotateTo* RotateTo::create(float duration, float degrees) {
    return createObject<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees) {
    m_end = degrees;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
    // Takes the shorter way round. From 350 to 10 the difference is -340, which becomes +20, so
    // the node turns through 360 and not back through 180. A difference of exactly 180 either way
    // keeps its sign.
    m_diff = std::fmod(m_end - m_start, 360.0f);
    if (m_diff > 180)
        m_diff -= 360;
    if (m_diff < -180)
        m_diff += 360;
}

void RotateTo::update(float t) {
    // The last step writes the angle asked for: the turn from 350 approaches 370 and is then set
    // to 10, which looks the same and keeps the stored angle from growing.
    if (m_target)
        m_target->setRotation(t >= 1 ? m_end : m_start + m_diff * t);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return createObject<RotateBy>(duration, degrees);
}

bool RotateBy::init(float duration, float degrees) {
    m_angle = degrees;
    return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}

void RotateBy::update(float t) {
    // The angle is not reduced, so 720 makes two full turns.
    if (m_target)
        m_target->setRotation(m_start + m_angle * t);
}

// --- fades

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return createObject<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, uint8_t opacity) {
    m_to = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getOpacity();
}

void FadeTo::update(float t) {
    // The difference is taken in float and may be negative: from 200 to 100, t = 0.25 gives 175.
    if (m_target)
        m_target->setOpacity(toByte(m_from + (static_cast<float>(m_to) - m_from) * t));
}

FadeIn* FadeIn::create(float duration) {
    return createObject<FadeIn>(duration);
}

void FadeIn::update(float t) {
    // Runs from 0 whatever the node's opacity was: a node at 200 drops to 0 at the start.
    if (m_target)
        m_target->setOpacity(toByte(255 * t));
}

FadeOut* FadeOut::create(float duration) {
    return createObject<FadeOut>(duration);
}

void FadeOut::update(float t) {
    // Likewise starts from 255, so a half-transparent node first jumps to opaque.
    if (m_target)
        m_target->setOpacity(toByte(255 * (1 - t)));
}

// --- tints

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    return createObject<TintTo>(duration, Color3B(r, g, b));
}

bool TintTo::init(float duration, const Color3B& to) {
    m_to = to;
    return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getColor();
}

void TintTo::update(float t) {
    if (!m_target)
        return;
    // Each channel is mixed from the colour noted at the start, so rounding to bytes does not add
    // up over the frames.
    auto mix = [t](uint8_t from, uint8_t to) { return toByte(from + (static_cast<float>(to) - from) * t); };
    m_target->setColor(Color3B(mix(m_from.r, m_to.r), mix(m_from.g, m_to.g), mix(m_from.b, m_to.b)));
}

TintBy* TintBy::create(float duration, int16_t dr, int16_t dg, int16_t db) {
    return createObject<TintBy>(duration, dr, dg, db);
}

bool TintBy::init(float duration, int16_t dr, int16_t dg, int16_t db) {
    m_dr = dr;
    m_dg = dg;
    m_db = db;
    return initWithDuration(duration);
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getColor();
}

void TintBy::update(float t) {
    if (!m_target)
        return;
    // The sum is clamped by toByte: 200 with a change of 100 reaches 250 at t = 0.5 and stays at
    // 255 from t = 0.55 on. Running the opposite change afterwards then ends at 155, not at 200.
    auto add = [t](uint8_t from, int16_t d) { return toByte(from + d * t); };
    m_target->setColor(Color3B(add(m_from.r, m_dr), add(m_from.g, m_dg), add(m_from.b, m_db)));
}

// --- Sequence

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createObject<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    if (!checkInnerActions("Sequence", actions))
        return false;
    m_actions.assign(actions.begin(), actions.end());
    m_starts.clear();
    m_total = 0;
    for (FiniteTimeAction* a : actions) {
        // Each action starts where the ones before it end: durations 0.5, 0 and 1 give starts 0,
        // 0.5 and 0.5 and a total of 1.5. update reads the durations again, so they must not
        // change after this.
        m_starts.push_back(m_total);
        m_total += a->getDuration();
    }
    return initWithDuration(m_total);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No inner action is started yet. update starts each one when its turn comes, so that it notes
    // the node's state as the previous action left it.
    m_current = 0;
    m_currentStarted = false;
}

void Sequence::stop() {
    // Finished actions were stopped in update and later ones never started, so at most the current
    // one is left to stop.
    if (m_currentStarted && m_current < m_actions.size())
        m_actions[m_current]->stop();
    m_currentStarted = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    // Kept in a local: an inner call-back or RemoveSelf may stop this sequence and clear m_target
    // during the loop, while the actions that follow in this step still need the node.
    Node* target = m_target;
    if (!target)
        return;
    float now = timeAt(t, m_total);
    // Every action whose end has been reached finishes (instants run), then the one in progress gets its
    // share.
    while (m_current < m_actions.size()) {
        FiniteTimeAction* a = m_actions[m_current].get();
        if (!m_currentStarted) {
            a->startWithTarget(target);
            m_currentStarted = true;
        }
        float start = m_starts[m_current];
        float d = a->getDuration();
        // A long frame may pass several ends; each action then still gets its update(1), in order.
        // One of zero duration passes this test as soon as it is reached, so the division below
        // does not see a zero d.
        if (now + kSlack >= start + d) {
            a->update(1);
            a->stop();
            m_currentStarted = false;
            ++m_current;
            continue;
        }
        // Slack may have ended the previous action slightly early, which makes now - start
        // negative; the clamp turns that into 0.
        a->update(clamp01((now - start) / d));
        break;
    }
}

// --- Spawn

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return createObject<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    if (!checkInnerActions("Spawn", actions))
        return false;
    m_children.clear();
    m_total = 0;
    for (FiniteTimeAction* a : actions) {
        m_children.push_back(Child{a, false});
        // The group lasts as long as its longest member: 0.3 and 1 give 1.
        m_total = std::max(m_total, a->getDuration());
    }
    return initWithDuration(m_total);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // All start together, before any has changed the node, so they note the same state.
    for (auto& c : m_children) {
        c.finished = false;
        c.action->startWithTarget(target);
    }
}

void Spawn::stop() {
    for (auto& c : m_children) {
        // Members that ended early were stopped in update; the flag keeps each from being stopped
        // twice.
        if (!c.finished)
            c.action->stop();
        c.finished = true;
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    if (!m_target)
        return;
    float now = timeAt(t, m_total);
    for (auto& c : m_children) {
        if (c.finished)
            continue;
        float d = c.action->getDuration();
        if (now + kSlack >= d) {
            // Set before the update: if its call-back stops this group, stop() passes over this
            // member, which is stopped below. stop() also marks the others finished, so the rest
            // of the loop skips them.
            c.finished = true;
            c.action->update(1);
            c.action->stop();
        } else {
            // Reached with d above zero, as a member of zero duration ends in its first update.
            c.action->update(clamp01(now / d));
        }
    }
}

// --- Repeat

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    return createObject<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned int times) {
    // A list of one, to share the null and endless checks with the other containers.
    if (!checkInnerActions("Repeat", {action}))
        return false;
    if (times == 0) {
        logError("Repeat: zero times");
        return false;
    }
    m_inner = action;
    m_times = times;
    // The rounds follow one another without a gap: 3 rounds of 0.5 s last 1.5 s.
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_completed = 0;
    // The first round starts here; update starts the later ones.
    m_inner->startWithTarget(target);
}

void Repeat::stop() {
    // After the last round the inner action is already stopped. Setting the count to m_times below
    // makes a second stop pass it over, and ends the loop in update if a call-back stops this
    // action from within.
    if (m_completed < m_times)
        m_inner->stop();
    m_completed = m_times;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    Node* target = m_target;
    if (!target)
        return;
    float d = m_inner->getDuration();
    float now = timeAt(t, d * static_cast<float>(m_times));
    while (m_completed < m_times) {
        // With rounds of 0.5 s and 3 times, t = 0.7 is 1.05 s: two rounds finish, and the third
        // gets 0.05 / 0.5 = 0.1. An instant has d = 0, so all its rounds run in the first update.
        float roundStart = d * static_cast<float>(m_completed);
        if (now + kSlack >= roundStart + d) {
            m_inner->update(1);
            m_inner->stop();
            // Starting again notes the node's state afresh: a MoveBy goes on from where the last
            // round left the node, while a MoveTo is already at its end.
            if (++m_completed < m_times)
                m_inner->startWithTarget(target);
            continue;
        }
        m_inner->update(clamp01((now - roundStart) / d));
        break;
    }
}

// --- RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return createObject<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action) {
    if (!checkInnerActions("RepeatForever", {action}))
        return false;
    m_inner = action;
    // Not a real length: step() below replaces the base one and never advances this action's own
    // m_elapsed, so the base isDone() stays false.
    return initWithDuration(0);
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    Node* target = m_target;
    if (!target)
        return;
    // The inner action keeps its own elapsed time through step, which is what the time past its
    // end is read from.
    m_inner->step(dt);
    if (!m_inner->isDone())
        return;
    // The time past the end goes into the next round, so the rounds keep their rhythm.
    float over = std::max(0.0f, m_inner->getElapsed() - m_inner->getDuration());
    // A round of 1 s that has reached 1.02 s leaves 0.02 s over. That was read above because
    // startWithTarget sets the elapsed time back to 0.
    m_inner->stop();
    m_inner->startWithTarget(target);
    // Shows the new round's start before the remainder is applied.
    m_inner->step(0);
    // If the remainder is longer than a whole round, the inner action ends again here but is not
    // restarted until the next frame. Its elapsed time still holds the surplus, so a long pause is
    // caught up at one restart per frame.
    m_inner->step(over);
}

}  // namespace ox
