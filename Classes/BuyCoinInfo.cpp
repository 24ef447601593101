/*
 * Keeps the timer behind coin buying; only its last time is saved, so the constructor sets the
 * interval again for each new object.
 */
#include "BuyCoinInfo.h"

#include "User.h"
#include "base/Clock.h"
#include "save/SaveFile.h"

BuyCoinInfo::BuyCoinInfo() {
    m_updateTime.setInterval(86400);
}

void BuyCoinInfo::doSave(SaveFile* file) {
    file->setUintItem("BuyCoinTime", m_updateTime.getLastTime());
}

void BuyCoinInfo::doLoad() {
    SaveFile* file = SaveFile::getInstance();
    if (!file || !file->isValid())
        return;
    m_updateTime.setLastTime(file->getUintItem("BuyCoinTime"));
}

unsigned BuyCoinInfo::getNextBuyCoinTime() const {
    User* user = User::getInstance();
    const unsigned now = user ? user->getCurrentTime() : static_cast<unsigned>(ox::Clock::wallTime());
    const unsigned next = m_updateTime.getNextTime();
    // A clock exactly on the boundary already counts as past it, so 0 means the wait is over.
    return now >= next ? 0 : next;
}

void BuyCoinInfo::setLastBuyCoinTime(unsigned /*time*/) {
    m_updateTime.update();
}
