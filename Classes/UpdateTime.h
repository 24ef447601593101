#pragma once

// A day-aligned period tracker: periods start at local midnight plus whole multiples of the interval. Reads
// the time through the player account's device clock.
class UpdateTime {
public:
    // 1 to 86400 seconds. Outside that range the assertion is logged; 0 is then refused, a larger value kept.
    void setInterval(unsigned interval);
    unsigned getInterval() const { return m_interval; }
    void setLastTime(unsigned time) { m_lastTime = time; }
    unsigned getLastTime() const { return m_lastTime; }
    unsigned getNextTime() const { return m_lastTime + m_interval; }

    // The start of the period holding the current time: the latest boundary of today strictly before now, or
    // midnight when none is.
    unsigned calculateUpdateTime() const;
    // True once more than an interval has passed since the last time, which then moves to the current
    // period's start. False when the clock stands at or before the last time.
    bool update();

private:
    unsigned m_interval = 1;
    unsigned m_lastTime = 0;
};
