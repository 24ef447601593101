/*
 * Serves time and random numbers through replaceable sources. The clock and the generator each sit
 * in a function-local static that the free functions read on every call, so swapping a source
 * changes all later readings at once. Installing null brings back a default.
 */
#include "base/Clock.h"

#include <sys/time.h>

#include <cmath>

namespace ox {

double SystemTimeSource::wallSeconds() const {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return static_cast<double>(tv.tv_sec) + tv.tv_usec / 1e6;
}

int64_t SystemTimeSource::uptimeMillis() const {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Carries the part below one millisecond to the next call, so small steps don't lose time: two
// steps of 1/60 s add 16 and then 17 ms, not 16 twice.
void ManualTimeSource::advance(double seconds) {
    m_wall += seconds;
    double ms = seconds * 1000.0 + m_uptimeFraction;
    double whole = std::floor(ms);
    m_uptimeFraction = ms - whole;
    m_uptimeMs += static_cast<int64_t>(whole);
}

namespace {
std::shared_ptr<TimeSource>& installedSource() {
    static std::shared_ptr<TimeSource> s = std::make_shared<SystemTimeSource>();
    return s;
}
}  // namespace

namespace Clock {
TimeSource& source() {
    return *installedSource();
}

void setSource(std::shared_ptr<TimeSource> source) {
    installedSource() = source ? std::move(source) : std::make_shared<SystemTimeSource>();
}
}  // namespace Clock

namespace {
constexpr uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr uint64_t kAddend = 0xB;
constexpr uint64_t kMask = (1ULL << 48) - 1;
}  // namespace

void Lcg48RandomSource::seed(long seed) {
    m_state = ((static_cast<uint64_t>(seed) & 0xFFFFFFFFULL) << 16) | 0x330EULL;
}

uint64_t Lcg48RandomSource::next() {
    // The product may wrap at 64 bits without harm, since the mask keeps just the low 48.
    m_state = (kMultiplier * m_state + kAddend) & kMask;
    return m_state;
}

uint64_t ScriptedRandomSource::next() {
    m_state = m_used < m_queue.size() ? m_queue[m_used++] : m_fallback.next();
    return m_state;
}

namespace {
// Held apart from the installed source, so the generator keeps its state while another one stands
// in.
std::shared_ptr<RandomSource>& defaultRandomSource() {
    static std::shared_ptr<RandomSource> s = std::make_shared<Lcg48RandomSource>();
    return s;
}

std::shared_ptr<RandomSource>& installedRandomSource() {
    static std::shared_ptr<RandomSource> s = defaultRandomSource();
    return s;
}
}  // namespace

namespace Random {
RandomSource& source() {
    return *installedRandomSource();
}

void setSource(std::shared_ptr<RandomSource> source) {
    installedRandomSource() = source ? std::move(source) : defaultRandomSource();
}

void seed48(long seed) {
    source().seed(seed);
}

long lrand48() {
    return static_cast<long>(source().next() >> 17);
}

double drand48() {
    // 48 bits fit a double exactly, so the result stays below 1.
    return std::ldexp(static_cast<double>(source().next()), -48);
}

uint64_t state() {
    return source().state();
}
}  // namespace Random

}  // namespace ox
