#pragma once

#include <cstdint>
#include <ctime>
#include <memory>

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

// The game's one random generator: the 48-bit linear congruential generator of the C library's srand48
// family, bit for bit, so a seed gives the same rolls here as on the device.
namespace Random {
void seed48(long seed);  // srand48
long lrand48();          // 0 .. 2^31-1
double drand48();        // [0, 1)
uint64_t state();        // the 48-bit state, for tests
}  // namespace Random

}  // namespace ox
