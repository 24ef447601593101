#pragma once

#include "UpdateTime.h"

class SaveFile;

// The daily period of buying coins, kept inside the player account. Only its saved value is carried; no
// feature asks it.
class BuyCoinInfo {
public:
    BuyCoinInfo();

    // Writes the last time under "BuyCoinTime".
    void doSave(SaveFile* file);
    // Reads "BuyCoinTime" when the open slot was saved before.
    void doLoad();

    // 0 when the current period has ended, else the next boundary.
    unsigned getNextBuyCoinTime() const;
    // Moves the tracker on (the time given is not used: the tracker reads the clock itself).
    void setLastBuyCoinTime(unsigned time);
    const UpdateTime& getUpdateTime() const { return m_updateTime; }

private:
    UpdateTime m_updateTime;
};
