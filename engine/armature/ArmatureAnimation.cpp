/*
 * Moves one armature's current movement forward in frames and reports its start, frame events,
 * loops and end to the listeners. Both play calls reset the state through startMovement, and
 * update then advances m_frame and fires what the step crossed. A listener may play or stop in the
 * middle of an update, so startMovement and stop raise m_generation; the fire functions compare it
 * around each call-back, and update gives up its step when it has changed.
 */
#include "armature/ArmatureAnimation.h"

#include <algorithm>
#include <cmath>

#include "armature/Armature.h"
#include "base/Log.h"

namespace ox {

namespace {
// Float steps of 1/60 s do not add up to whole frames exactly.
constexpr double kFrameEpsilon = 1e-4;
// getCurrentMovementID returns a reference, so the empty answer needs an object that outlives the
// call.
const std::string kNoMovement;
}  // namespace

ArmatureAnimation::ArmatureAnimation(Armature* owner, std::shared_ptr<const AnimationData> data)
    : m_owner(owner), m_data(std::move(data)) {}

void ArmatureAnimation::play(const std::string& name, int durationTo, int loop) {
    const MovementData* movement = m_data ? m_data->getMovement(name) : nullptr;
    if (!movement) {
        logError("ArmatureAnimation::play: armature %s has no movement %s",
                 m_data ? m_data->name.c_str() : "(none)", name.c_str());
        return;
    }
    startMovement(movement, durationTo, loop);
}

void ArmatureAnimation::playWithIndex(int index, int durationTo, int loop) {
    if (!m_data || index < 0 || index >= getMovementCount()) {
        logError("ArmatureAnimation::playWithIndex: armature %s has no movement %d",
                 m_data ? m_data->name.c_str() : "(none)", index);
        return;
    }
    startMovement(&m_data->movements[static_cast<size_t>(index)], durationTo, loop);
}

void ArmatureAnimation::startMovement(const MovementData* movement, int durationTo, int loop) {
    // Points into m_data, which this object holds for as long as it lives.
    m_movement = movement;
    m_durationTo = durationTo < 0 ? movement->durationTo : durationTo;
    m_loop = loop < 0 ? movement->loop : loop > 0;
    m_frame = 0;
    m_playing = true;
    m_paused = false;
    m_complete = false;
    // Start waits for the next update, so a listener set just after play still hears it.
    m_startPending = true;
    ++m_generation;
}

// m_movement and m_frame stay, so the figure keeps its pose; m_complete is what makes the movement
// ID read as empty.
void ArmatureAnimation::stop() {
    m_playing = false;
    m_paused = false;
    m_complete = true;
    m_startPending = false;
    ++m_generation;
}

// m_generation is left alone, so pausing from a call-back lets the running update finish its step.
void ArmatureAnimation::pause() {
    if (!m_playing)
        return;
    m_playing = false;
    m_paused = true;
}

void ArmatureAnimation::resume() {
    if (!m_paused)
        return;
    m_paused = false;
    m_playing = true;
}

int ArmatureAnimation::getMovementCount() const {
    return m_data ? static_cast<int>(m_data->movements.size()) : 0;
}

std::vector<std::string> ArmatureAnimation::getMovementNames() const {
    std::vector<std::string> names;
    if (m_data)
        for (const auto& m : m_data->movements)
            names.push_back(m.name);
    return names;
}

const std::string& ArmatureAnimation::getCurrentMovementID() const {
    return m_movement && !m_complete ? m_movement->name : kNoMovement;
}

int ArmatureAnimation::getCurrentFrameIndex() const {
    if (!m_movement)
        return 0;
    int last = std::max(0, m_movement->duration - 1);
    // A finished movement stands at its duration, so 10 of 10 frames is clamped to 9. The epsilon
    // makes 4.99995 count as frame 5.
    return std::clamp(static_cast<int>(std::floor(m_frame + kFrameEpsilon)), 0, last);
}

bool ArmatureAnimation::fireMovementEvent(MovementEventType type, const std::string& movementID) {
    if (!m_movementCallback)
        return true;
    const unsigned long long generation = m_generation;
    MovementEventCallback callback = m_movementCallback;  // the call-back may replace itself
    callback(m_owner, type, movementID);
    return generation == m_generation;
}

bool ArmatureAnimation::fireFrameEvents(double from, double to) {
    if (!m_frameCallback || m_movement->frameEvents.empty())
        return true;
    const unsigned long long generation = m_generation;
    // The list stays valid if a call-back plays another movement: the animation data outlives both.
    const std::vector<FrameEventData>& events = m_movement->frameEvents;
    for (const auto& e : events) {
        // Both ends are shifted by the same epsilon, so steps that share a boundary fire an event
        // there once. An event at the duration itself lies outside the range and does not fire.
        if (e.frameIndex + kFrameEpsilon < from || e.frameIndex + kFrameEpsilon >= to)
            continue;
        FrameEventCallback callback = m_frameCallback;
        callback(m_owner, e.name, e.frameIndex);
        if (generation != m_generation)
            return false;
    }
    return true;
}

void ArmatureAnimation::update(float dt) {
    if (!m_movement || !m_playing)
        return;
    const std::string movementID = m_movement->name;
    if (m_startPending) {
        // Cleared before the call-back, so that a play made inside it can set the flag again.
        m_startPending = false;
        if (!fireMovementEvent(MovementEventType::Start, movementID))
            return;
    }
    // At 60 frames a second with both scales 1, a dt of 1/60 moves one frame.
    const double step = static_cast<double>(dt) * m_data->frameRate * m_speedScale * m_movement->scale;
    const double duration = m_movement->duration;
    // A movement without frames that loops is a still pose.
    if (m_loop && duration <= 0)
        return;
    // A speed of zero or below holds the frame. A movement without frames that doesn't loop goes
    // on and completes at once.
    if (step <= 0 && duration > 0)
        return;

    double from = m_frame;
    double to = m_frame + step;
    if (!m_loop) {
        if (to + kFrameEpsilon < duration) {
            // Set before the events fire; set afterwards, it would overwrite the frame of a
            // movement started by a listener.
            m_frame = to;
            fireFrameEvents(from, to);
            return;
        }
        m_frame = duration;
        if (!fireFrameEvents(from, duration))
            return;
        // The movement is already over when Complete is reported, so the listener can play the
        // next one and nothing here undoes it.
        m_playing = false;
        m_complete = true;
        fireMovementEvent(MovementEventType::Complete, movementID);
        return;
    }
    // A long step may cross the end several times. With duration 10, from 8 and a step of 25, `to`
    // goes 33, 23, 13, 3: three LoopComplete reports, then the events in [0, 3). Duration is above
    // 0 here, so the loop ends.
    while (to + kFrameEpsilon >= duration) {
        if (!fireFrameEvents(from, duration))
            return;
        // The epsilon can end a round slightly early, and the max stops that from leaving a
        // negative frame.
        to = std::max(0.0, to - duration);
        from = 0;
        m_frame = to;
        if (!fireMovementEvent(MovementEventType::LoopComplete, movementID))
            return;
    }
    m_frame = to;
    fireFrameEvents(from, to);
}

}  // namespace ox
