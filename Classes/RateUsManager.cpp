/*
 * Holds the flags of the rating request and copies the lasting ones to and from the save slot. The
 * constructor loads them, so a slot opened later is read only by another doLoad().
 */
#include "RateUsManager.h"

#include "MyDevice.h"
#include "UmengWrapper.h"
#include "save/SaveFile.h"

namespace {

RateUsManager* g_instance = nullptr;

// Saving and loading both build their names here, so they cannot drift apart.
std::string pushKey(int index) {
    return SaveFile::format("RateUsPush_%d", index);
}

}  // namespace

RateUsManager* RateUsManager::createInstance() {
    if (!g_instance)
        g_instance = new RateUsManager();
    return g_instance;
}

RateUsManager* RateUsManager::getInstance() {
    return g_instance;
}

void RateUsManager::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}

RateUsManager::RateUsManager() {
    doLoad();
}

bool RateUsManager::needShowComplete() {
    // An empty answer leaves the key empty and the next call asks again; a key once found is kept.
    if (m_rateUsKey.empty()) {
        const std::string name = "RateUsKey" + MyDevice::getVersion();
        m_rateUsKey = UmengWrapper::getCustomProperty(name.c_str());
    }
    return false;
}

bool RateUsManager::getPushComplete(int index) const {
    return index >= 0 && index < kPushCount && m_pushComplete[index];
}

void RateUsManager::setPushConmplete(int index, bool complete) {
    if (index >= 0 && index < kPushCount)
        m_pushComplete[index] = complete;
}

void RateUsManager::doSave(SaveFile* file) {
    for (int i = 0; i < kPushCount; ++i)
        file->setUintItem(pushKey(i).c_str(), m_pushComplete[i] ? 1u : 0u);
    file->setUintItem("hasWriteComment", m_writeComment ? 1u : 0u);
}

void RateUsManager::doLoad() {
    SaveFile* file = SaveFile::getInstance();
    // Without a valid slot the flags keep their values, all false in a new instance.
    if (!file || !file->isValid())
        return;
    for (int i = 0; i < kPushCount; ++i)
        m_pushComplete[i] = file->getUintItem(pushKey(i).c_str()) != 0;
    m_writeComment = file->getUintItem("hasWriteComment") != 0;
}
