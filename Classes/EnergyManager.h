#pragma once

#include <cstdint>

#include "save/Savable.h"

// The player's energy: spent when a level map is entered, one point back per 30 seconds of device time up to
// the maximum. A game-scene singleton saved under "Energy", "EnergyLastTime" and "EnergyElapsedTime".
class EnergyManager final : public Savable {
public:
    static constexpr int kSecondsPerPoint = 30;

    static EnergyManager* createInstance();
    static EnergyManager* getInstance();
    static void deleteInstance();

    // The energy after regeneration.
    int getEnergy();
    int getMaxEnergy() const { return m_maxEnergy; }
    // Spends only when at least `amount` is there; otherwise nothing.
    void decEnergy(int amount);
    // Adds without a cap.
    void addEnergy(int amount);
    // Regenerates from the device seconds passed since the last update. At or above the maximum nothing
    // moves, not even the last update time, so points spent after a long time at the maximum come back at
    // once; a clock set back restarts the count from now without adding anything.
    void update();

    unsigned getLastUpdateTime() const { return static_cast<unsigned>(m_lastUpdateTime); }
    int getElapsedTime() const { return m_elapsedTime; }

    void doSave(SaveFile* file) override;
    void doLoad();

    EnergyManager(const EnergyManager&) = delete;
    EnergyManager& operator=(const EnergyManager&) = delete;

private:
    EnergyManager();
    ~EnergyManager() override = default;

    int m_energy = 100;
    int m_maxEnergy = 100;
    int m_elapsedTime = 0;         // seconds toward the next point, 0 to 29
    int64_t m_lastUpdateTime = 0;  // device seconds
};
