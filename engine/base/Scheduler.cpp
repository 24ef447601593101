/*
 * Runs two lists of callbacks once per frame: updates sorted by priority, then timers that fire
 * when enough time has gathered. Scheduling adds shared entries, unscheduling marks them dead, and
 * purgeDead() drops them, at once when idle or else when the outermost update() ends. The pass
 * walks copies of the lists, so callbacks can add and remove entries meanwhile. Pausing is kept
 * per target and holds back both kinds of entry.
 */
#include "base/Scheduler.h"

#include <algorithm>

namespace ox {

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::scheduleUpdate(const void* target, int priority, Callback callback, bool paused) {
    for (auto& e : m_updates) {
        if (e->target == target && !e->dead) {
            // Already scheduled: keep the first registration, as a second one would run the update twice.
            return;
        }
    }
    auto entry =
        std::make_shared<UpdateEntry>(UpdateEntry{target, priority, m_nextOrder++, std::move(callback)});
    // upper_bound lands after entries of equal priority, which keeps them in scheduling order:
    // adding priority 0 to 0, 0, 1 inserts at index 2.
    auto pos =
        std::upper_bound(m_updates.begin(), m_updates.end(), entry,
                         [](const std::shared_ptr<UpdateEntry>& a, const std::shared_ptr<UpdateEntry>& b) {
                             return a->priority < b->priority;
                         });
    m_updates.insert(pos, entry);
    // The flag belongs to the target, so this also pauses whatever else the target has scheduled.
    if (paused)
        m_paused[target] = true;
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (auto& e : m_updates)
        if (e->target == target)
            e->dead = true;
    if (!m_updating)
        purgeDead();
}

void Scheduler::schedule(const void* target, const std::string& key, Callback callback, float interval,
                         unsigned int repeat, float delay, bool paused) {
    for (auto& t : m_timers) {
        if (!t->dead && t->target == target && t->key == key) {
            // Only the interval and callback change; the repeat count, delay and paused arguments
            // are ignored for a live key.
            t->interval = interval;
            t->callback = std::move(callback);
            return;
        }
    }
    auto t = std::make_shared<TimerEntry>();
    t->target = target;
    t->key = key;
    t->callback = std::move(callback);
    t->interval = interval;
    t->repeat = repeat;
    t->delay = delay;
    // Without a positive delay the first firing waits for the interval instead.
    t->useDelay = delay > 0;
    m_timers.push_back(t);
    if (paused)
        m_paused[target] = true;
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    for (auto& t : m_timers)
        if (t->target == target && t->key == key)
            t->dead = true;
    if (!m_updating)
        purgeDead();
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
    for (const auto& t : m_timers)
        if (!t->dead && t->target == target && t->key == key)
            return true;
    return false;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (auto& t : m_timers)
        if (t->target == target)
            t->dead = true;
    for (auto& e : m_updates)
        if (e->target == target)
            e->dead = true;
    // Forgets the pause too, so entries this target schedules later start running;
    // unscheduleUpdate() and unschedule() leave it set.
    m_paused.erase(target);
    if (!m_updating)
        purgeDead();
}

void Scheduler::unscheduleAll() {
    for (auto& t : m_timers)
        t->dead = true;
    for (auto& e : m_updates)
        e->dead = true;
    m_paused.clear();
    if (!m_updating)
        purgeDead();
}

void Scheduler::pauseTarget(const void* target) {
    m_paused[target] = true;
}

void Scheduler::resumeTarget(const void* target) {
    m_paused.erase(target);
}

bool Scheduler::isTargetPaused(const void* target) const {
    auto it = m_paused.find(target);
    return it != m_paused.end() && it->second;
}

size_t Scheduler::updateCount() const {
    return std::count_if(m_updates.begin(), m_updates.end(), [](const auto& e) { return !e->dead; });
}

size_t Scheduler::timerCount() const {
    return std::count_if(m_timers.begin(), m_timers.end(), [](const auto& t) { return !t->dead; });
}

void Scheduler::purgeDead() {
    m_updates.erase(std::remove_if(m_updates.begin(), m_updates.end(), [](const auto& e) { return e->dead; }),
                    m_updates.end());
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(), [](const auto& t) { return t->dead; }),
                   m_timers.end());
}

void Scheduler::tickTimer(TimerEntry& t, float dt) {
    // Frame steps add up in floats; a hair of slack makes 60 steps of 1/60 s reach one second.
    constexpr float kSlack = 1e-5f;
    t.elapsed = (t.elapsed < 0 ? 0 : t.elapsed) + dt;
    // With delay 0.5 and interval 2 the first firing comes at 0.5 s and the next 2 s after it.
    float due = t.useDelay ? t.delay : t.interval;
    if (t.elapsed + kSlack < due)
        return;

    float value = t.elapsed;
    if (t.useDelay) {
        t.useDelay = false;
        t.elapsed = 0;
    } else {
        // The overshoot is carried over so that the rhythm doesn't drift: interval 1 reached at
        // 1.2 keeps 0.2. A tick fires at most once, so 3.5 leaves 2.5 and the timer fires again on
        // the next tick.
        t.elapsed = due > 0 ? std::max(0.0f, t.elapsed - due) : 0;
    }
    ++t.timesFired;
    // With repeat 0 the first firing gives 1 > 0 and ends the timer. Marking it dead before the
    // callback lets the callback schedule the same key as a new entry.
    if (t.repeat != kRepeatForever && t.timesFired > t.repeat)
        t.dead = true;
    // The callback may unschedule this entry or others; its own copy keeps the closure alive meanwhile.
    Callback cb = t.callback;
    cb(value);
}

void Scheduler::update(float dt) {
    dt *= m_timeScale;
    // A callback may call update() again; only the outermost call purges.
    bool outer = !m_updating;
    m_updating = true;

    // Copies: entries scheduled during the pass start on the next frame.
    auto updates = m_updates;
    for (auto& e : updates) {
        if (e->dead || isTargetPaused(e->target))
            continue;
        Callback cb = e->callback;
        cb(dt);
    }
    // Copied after the updates have run, so a timer scheduled by an update callback is already
    // ticked in this pass.
    auto timers = m_timers;
    for (auto& t : timers) {
        if (t->dead || isTargetPaused(t->target))
            continue;
        tickTimer(*t, dt);
    }

    if (outer) {
        m_updating = false;
        purgeDead();
    }
}

}  // namespace ox
