#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace ox {

// Per-frame updates (by priority, lower first; equal priorities in order of scheduling) run before interval
// and one-shot selectors (in order of scheduling). Entries removed while the scheduler runs are skipped at
// once and dropped at the end of the pass, so a callback may unschedule anything, itself included.
class Scheduler final {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned int kRepeatForever = 0xFFFFFFFEu;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs one frame of `dt` seconds (scaled by the time scale).
    void update(float dt);

    void scheduleUpdate(const void* target, int priority, Callback callback, bool paused = false);
    void unscheduleUpdate(const void* target);

    // Fires every `interval` seconds (each frame when 0) after `delay`, `repeat` + 1 times in all (forever
    // with kRepeatForever). Rescheduling an existing key updates its interval and keeps its elapsed time.
    void schedule(const void* target, const std::string& key, Callback callback, float interval,
                  unsigned int repeat, float delay, bool paused = false);
    void scheduleOnce(const void* target, const std::string& key, Callback callback, float delay,
                      bool paused = false) {
        schedule(target, key, std::move(callback), 0, 0, delay, paused);
    }
    void unschedule(const void* target, const std::string& key);
    bool isScheduled(const void* target, const std::string& key) const;
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    void setTimeScale(float scale) { m_timeScale = scale; }
    float getTimeScale() const { return m_timeScale; }

    size_t updateCount() const;
    size_t timerCount() const;

private:
    struct UpdateEntry {
        const void* target;
        int priority;
        unsigned long long order;
        Callback callback;
        bool dead = false;
    };
    struct TimerEntry {
        const void* target;
        std::string key;
        Callback callback;
        float interval;
        unsigned int repeat;
        float delay;
        float elapsed = 0;
        unsigned int timesFired = 0;
        bool useDelay;
        bool dead = false;
    };

    void purgeDead();
    void tickTimer(TimerEntry& t, float dt);

    std::vector<std::shared_ptr<UpdateEntry>> m_updates;  // sorted by priority, then order
    std::vector<std::shared_ptr<TimerEntry>> m_timers;
    std::unordered_map<const void*, bool> m_paused;
    unsigned long long m_nextOrder = 0;
    float m_timeScale = 1.0f;
    bool m_updating = false;
};

}  // namespace ox
