#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <vector>

namespace ox {

// Where the process reads the wall clock and the uptime clock. The real source reads the system; the manual
// one is set and advanced by its owner (tests, the headless runner), so that runs repeat exactly.
class TimeSource {
public:
    virtual ~TimeSource() = default;
    // Wall clock in seconds since the epoch, with a fraction.
    virtual double wallSeconds() const = 0;
    // Uptime of the device in milliseconds.
    virtual int64_t uptimeMillis() const = 0;
};

class SystemTimeSource final : public TimeSource {
public:
    double wallSeconds() const override;
    int64_t uptimeMillis() const override;
};

class ManualTimeSource final : public TimeSource {
public:
    explicit ManualTimeSource(double wallStart = 0, int64_t uptimeStart = 0)
        : m_wall(wallStart), m_uptimeMs(uptimeStart) {}
    double wallSeconds() const override { return m_wall; }
    int64_t uptimeMillis() const override { return m_uptimeMs; }

    void setWallSeconds(double s) { m_wall = s; }
    void setUptimeMillis(int64_t ms) { m_uptimeMs = ms; }
    // Moves both clocks forward together.
    void advance(double seconds);

private:
    double m_wall;
    int64_t m_uptimeMs;
    double m_uptimeFraction = 0;
};

namespace Clock {
// The installed source (the system's until one is set). Passing null restores the system source.
TimeSource& source();
void setSource(std::shared_ptr<TimeSource> source);

inline double now() {
    return source().wallSeconds();
}
inline time_t wallTime() {
    return static_cast<time_t>(source().wallSeconds());
}
inline int64_t uptimeMillis() {
    return source().uptimeMillis();
}
}  // namespace Clock

// Where the game's one random generator takes its numbers from: a 48-bit state that each draw steps. The
// default source is the C library's srand48 family, bit for bit, so a seed gives the same rolls here as on
// the device; tests install a scripted one, as they install a manual clock.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void seed(long seed) = 0;
    // Steps the state and gives the new one (48 bits).
    virtual uint64_t next() = 0;
    virtual uint64_t state() const = 0;
};

// The 48-bit linear congruential generator of srand48/lrand48/drand48.
class Lcg48RandomSource final : public RandomSource {
public:
    void seed(long seed) override;
    uint64_t next() override;
    uint64_t state() const override { return m_state; }

private:
    // The C library's state before any seed.
    uint64_t m_state = 0x1234ABCD330EULL;
};

// Answers the states queued with push() in order; once they are used up it goes on with a 48-bit generator of
// its own (seed() seeds that one), so unscripted draws still repeat.
class ScriptedRandomSource final : public RandomSource {
public:
    void push(uint64_t state) { m_queue.push_back(state & ((1ULL << 48) - 1)); }
    size_t pending() const { return m_queue.size() - m_used; }
    void seed(long seed) override { m_fallback.seed(seed); }
    uint64_t next() override;
    uint64_t state() const override { return m_state; }

private:
    std::vector<uint64_t> m_queue;
    size_t m_used = 0;
    uint64_t m_state = 0;
    Lcg48RandomSource m_fallback;
};

namespace Random {
// The installed source (the 48-bit generator until one is set). Passing null puts the 48-bit generator back,
// with the state it had.
RandomSource& source();
void setSource(std::shared_ptr<RandomSource> source);

void seed48(long seed);  // srand48
long lrand48();          // 0 .. 2^31-1
double drand48();        // [0, 1)
uint64_t state();        // the 48-bit state, for tests
}  // namespace Random

}  // namespace ox
