#pragma once

#include "save/Savable.h"

// The daily allowance of spirit stones that decompositions may yield (168 per local day of the internet
// time), and the count of spirits selected on the pet decomposition page. A game-scene singleton ticked by
// the global tick; saved under "descompose_count" and "descompose_last_login_time".
class DescomposeManager final : public Savable {
public:
    static constexpr int kDailyStones = 168;

    static DescomposeManager* createInstance();
    static DescomposeManager* getInstance();
    static void deleteInstance();

    // True while decomposing is still possible today (today's count below 168).
    bool isDescomposeComplete() const { return m_todayCount < kDailyStones; }
    // Stones still allowed today, never below 0.
    int getCurDescomposeCount() const;
    void addCurDescomposeCount(int stones) { m_todayCount += stones; }
    int getTodayCount() const { return m_todayCount; }
    // Seconds from the current internet time to the next local midnight.
    int getFreshTime() const;
    static int getFreshTime(unsigned internetTime);

    bool hasSpiritDescompose() const { return m_selectedSpirits > 0; }
    void addSelectSpiritDescomposeCount() { ++m_selectedSpirits; }
    void desSelectSpiritDescomposeCount() { --m_selectedSpirits; }
    void resetSelectSpiritDescomposeCount() { m_selectedSpirits = 0; }

    // Keeps its own day anchor, moved on one second per elapsed second; a new local day clears today's count.
    void update(float dt);
    unsigned getLastTime() const { return m_lastTime; }

    void doSave(SaveFile* file) override;
    void doLoad();

    DescomposeManager(const DescomposeManager&) = delete;
    DescomposeManager& operator=(const DescomposeManager&) = delete;

private:
    DescomposeManager();
    ~DescomposeManager() override = default;

    unsigned m_lastTime = 0;
    float m_elapsed = 0;
    int m_todayCount = 0;
    int m_selectedSpirits = 0;
};
