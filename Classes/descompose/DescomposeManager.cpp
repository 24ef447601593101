#include "descompose/DescomposeManager.h"

#include <ctime>

#include "Helper.h"
#include "User.h"
#include "save/SaveFile.h"

namespace {

DescomposeManager* g_instance = nullptr;

unsigned currentInternetTime() {
    const User* user = User::getInstance();
    return user ? user->getInternetTime() : 0;
}

}  // namespace

DescomposeManager* DescomposeManager::createInstance() {
    if (!g_instance)
        g_instance = new DescomposeManager();
    return g_instance;
}

DescomposeManager* DescomposeManager::getInstance() {
    return g_instance;
}

void DescomposeManager::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}

DescomposeManager::DescomposeManager() {
    doLoad();
}

int DescomposeManager::getCurDescomposeCount() const {
    const int left = kDailyStones - m_todayCount;
    return left > 0 ? left : 0;
}

int DescomposeManager::getFreshTime(unsigned internetTime) {
    const time_t t = static_cast<time_t>(internetTime);
    tm local{};
    localtime_r(&t, &local);
    return 86400 - (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
}

int DescomposeManager::getFreshTime() const {
    return getFreshTime(currentInternetTime());
}

void DescomposeManager::update(float dt) {
    m_elapsed += dt;
    if (m_lastTime == 0)
        m_lastTime = currentInternetTime();
    if (!(m_elapsed > 1.0f) || m_lastTime == 0)
        return;
    m_elapsed = 0;
    const unsigned now = currentInternetTime();
    // No known time says nothing about the day.
    if (now != 0 && !Helper::isInSameDay(m_lastTime, now)) {
        m_todayCount = 0;
        m_lastTime = now;
    }
    ++m_lastTime;
}

void DescomposeManager::doSave(SaveFile* file) {
    if (!file)
        return;
    file->setUintItem("descompose_count", static_cast<unsigned>(m_todayCount));
    // While no internet time is known the day anchor is kept instead of 0: a 0 would be taken for "never
    // seen" at the next load, and a count from an earlier day would then never be cleared.
    const unsigned now = currentInternetTime();
    file->setUintItem("descompose_last_login_time", now != 0 ? now : m_lastTime);
}

void DescomposeManager::doLoad() {
    SaveFile* file = SaveFile::getInstance();
    if (!file || !file->isValid())
        return;
    m_todayCount = static_cast<int>(file->getUintItem("descompose_count"));
    m_lastTime = file->getUintItem("descompose_last_login_time");
}
