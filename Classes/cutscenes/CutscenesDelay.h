#pragma once

#include <cstdint>

#include "cutscenes/CutscenesItem.h"

// Holds the script for "Time" seconds on the uptime clock, so neither the scheduler's time scale nor a device
// clock set back or forward stretches or cuts it.
class CutscenesDelay final : public CutscenesItem {
public:
    void start() override;
    void update() override;
    void parseProperties(const CutscenesProperties& properties) override;

    int64_t getTimeMillis() const { return m_timeMillis; }

private:
    int64_t m_timeMillis = 0;
    int64_t m_startMillis = 0;
};
