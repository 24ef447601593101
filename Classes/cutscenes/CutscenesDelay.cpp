/*
 * Times a pause by stamping the uptime clock in start and ending once strictly more than the
 * parsed milliseconds have passed.
 */
#include "cutscenes/CutscenesDelay.h"

#include "base/Clock.h"

void CutscenesDelay::parseProperties(const CutscenesProperties& properties) {
    CutscenesItem::parseProperties(properties);
    readMillis(properties, "Time", m_timeMillis);
}

void CutscenesDelay::start() {
    m_startMillis = ox::Clock::uptimeMillis();
}

void CutscenesDelay::update() {
    if (ox::Clock::uptimeMillis() - m_startMillis > m_timeMillis)
        m_ended = true;
}
