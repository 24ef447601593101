#include "cutscenes/CutscenesDelay.h"

#include <cmath>
#include <cstdlib>

#include "base/Clock.h"

namespace {
int64_t nowMillis() {
    return static_cast<int64_t>(std::floor(ox::Clock::now() * 1000.0));
}
}  // namespace

void CutscenesDelay::parseProperties(const CutscenesProperties& properties) {
    CutscenesItem::parseProperties(properties);
    auto it = properties.find("Time");
    // Rounded, so that "1.13" waits 1130 ms and not the 1129 its binary form would truncate to.
    if (it != properties.end())
        m_timeMillis = std::llround(std::atof(it->second.c_str()) * 1000.0);
}

void CutscenesDelay::start() {
    m_startMillis = nowMillis();
}

void CutscenesDelay::update() {
    if (nowMillis() - m_startMillis > m_timeMillis)
        m_ended = true;
}
