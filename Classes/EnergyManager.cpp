/*
 * Works out regained energy on demand instead of with a timer: reading, spending and adding each
 * call update first, which turns the seconds since the last update into points. The energy, the
 * last update time and the leftover seconds belong together and are saved and loaded as a set.
 * Time spent outside the game therefore counts at the first update after a load.
 */
#include "EnergyManager.h"

#include <algorithm>

#include "base/Clock.h"
#include "save/SaveFile.h"

namespace {

EnergyManager* g_instance = nullptr;

int64_t deviceSeconds() {
    return static_cast<int64_t>(ox::Clock::wallTime());
}

}  // namespace

EnergyManager* EnergyManager::createInstance() {
    if (!g_instance)
        g_instance = new EnergyManager();
    return g_instance;
}

EnergyManager* EnergyManager::getInstance() {
    return g_instance;
}

void EnergyManager::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}

// The current time is the starting point for a game without a valid save; doLoad replaces it
// otherwise.
EnergyManager::EnergyManager() : m_lastUpdateTime(deviceSeconds()) {
    doLoad();
}

int EnergyManager::getEnergy() {
    update();
    return m_energy;
}

void EnergyManager::decEnergy(int amount) {
    update();
    if (m_energy >= amount)
        m_energy -= amount;
}

void EnergyManager::addEnergy(int amount) {
    update();
    m_energy += amount;
}

void EnergyManager::update() {
    if (m_energy >= m_maxEnergy)
        return;
    const int64_t now = deviceSeconds();
    const int64_t passed = now - m_lastUpdateTime;
    // Stored before the check below, so a clock set back becomes the new base at once.
    m_lastUpdateTime = now;
    if (passed < 0) {
        m_elapsedTime = 0;
        return;
    }
    // With 70 seconds passed and 10 left over, 80 gives 2 points and keeps 20 seconds. The cap is
    // applied in 64 bits, before the cast to int.
    const int64_t total = passed + m_elapsedTime;
    const int64_t points = total / kSecondsPerPoint;
    m_elapsedTime = static_cast<int>(total % kSecondsPerPoint);
    m_energy = static_cast<int>(std::min<int64_t>(m_energy + points, m_maxEnergy));
}

void EnergyManager::doSave(SaveFile* file) {
    file->setUintItem("Energy", static_cast<unsigned>(m_energy));
    file->setUintItem("EnergyLastTime", static_cast<unsigned>(m_lastUpdateTime));
    file->setUintItem("EnergyElapsedTime", static_cast<unsigned>(m_elapsedTime));
}

void EnergyManager::doLoad() {
    SaveFile* file = SaveFile::getInstance();
    if (!file || !file->isValid())
        return;
    m_energy = static_cast<int>(file->getUintItem("Energy"));
    m_lastUpdateTime = file->getUintItem("EnergyLastTime");
    m_elapsedTime = static_cast<int>(file->getUintItem("EnergyElapsedTime"));
}
