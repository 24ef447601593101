/*
 * Tells when a new period of the day has begun. setInterval fixes the period length, and update
 * compares the clock with the last recorded time, moving it to the boundary found by
 * calculateUpdateTime.
 */
#include "UpdateTime.h"

#include <ctime>

#include "User.h"
#include "base/Clock.h"
#include "base/Log.h"
#include "kiv/KivScreen.h"

namespace {

constexpr unsigned kSecondsPerDay = 86400;
// The line the assertion reports, as the game's log readers know it.
constexpr int kIntervalAssertLine = 17;

unsigned currentTime() {
    if (User* user = User::getInstance())
        return user->getCurrentTime();
    return static_cast<unsigned>(ox::Clock::wallTime());
}

}  // namespace

void UpdateTime::setInterval(unsigned interval) {
    if (interval < 1 || interval > kSecondsPerDay) {
        ox::logError("Assert failed: %s", "interval is invalid");
        ox::logError("%s function:%s line:%d", kiv::sourcePath(__FILE__).c_str(), "setInterval",
                     kIntervalAssertLine);
        // Zero must not be stored, because calculateUpdateTime divides by the interval.
        if (interval == 0)
            return;
    }
    m_interval = interval;
}

unsigned UpdateTime::calculateUpdateTime() const {
    const unsigned now = currentTime();
    const time_t t = now;
    tm local{};
    localtime_r(&t, &local);
    const unsigned midnight =
        now - static_cast<unsigned>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
    const unsigned count = kSecondsPerDay / m_interval;
    // Starts at the day's last boundary and steps back to the first one before now. With an
    // interval of 21600 at 13:00 it tries 18:00, then returns 12:00.
    unsigned boundary = midnight + kSecondsPerDay - m_interval;
    for (unsigned i = 0; i < count; ++i) {
        if (boundary < now)
            return boundary;
        boundary -= m_interval;
    }
    return midnight;
}

bool UpdateTime::update() {
    const unsigned now = currentTime();
    // The first test also keeps the unsigned subtraction from wrapping round when the clock is
    // behind the last time.
    if (m_lastTime >= now || now - m_lastTime <= m_interval)
        return false;
    m_lastTime = calculateUpdateTime();
    return true;
}
