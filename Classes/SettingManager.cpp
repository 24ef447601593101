/*
 * Holds the player's settings, reads them from the save file when the instance is made and writes
 * them back in doSave(). The volumes live both here and in the audio engine, and the setters
 * update the two together. The save file has to be ready before createInstance() first runs, as
 * later calls do not load again.
 */
#include "SettingManager.h"

#include <cstdlib>

#include "audio/AudioEngine.h"
#include "save/SaveFile.h"

namespace {

SettingManager* g_instance = nullptr;

// A missing or malformed text reads as 0.
float parseFloat(const std::string& text) {
    // strtod() stops at the first character that does not fit and does not throw.
    return static_cast<float>(strtod(text.c_str(), nullptr));
}

}  // namespace

SettingManager* SettingManager::createInstance() {
    if (!g_instance)
        g_instance = new SettingManager();
    return g_instance;
}

SettingManager* SettingManager::getInstance() {
    return g_instance;
}

void SettingManager::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}

SettingManager::SettingManager() {
    // Loading comes first, so that the engine receives the saved volumes.
    doLoad();
    applyVolumes();
}

void SettingManager::applyVolumes() {
    ox::AudioEngine* audio = ox::AudioEngine::getInstance();
    audio->setBackgroundMusicVolume(m_musicVolume);
    audio->setEffectsVolume(m_soundVolume);
}

void SettingManager::setMusicVolumn(float volume) {
    m_musicVolume = volume;
    ox::AudioEngine::getInstance()->setBackgroundMusicVolume(volume);
}

void SettingManager::setSoundVolumn(float volume) {
    m_soundVolume = volume;
    ox::AudioEngine::getInstance()->setEffectsVolume(volume);
}

void SettingManager::setQuality(float quality) {
    // Only stored; no engine call follows, unlike for the volumes.
    m_quality = quality;
}

void SettingManager::doSave(SaveFile* file) {
    ox::AudioEngine* audio = ox::AudioEngine::getInstance();
    // Takes the volumes from the engine, not from the members. "%f" writes six decimals, so 0.5 is
    // stored as "0.500000". The keys must stay spelled as in doLoad().
    file->setStringItem("MusicVolumn", SaveFile::format("%f", audio->getBackgroundMusicVolume()));
    file->setStringItem("SoundVolumn", SaveFile::format("%f", audio->getEffectsVolume()));
    file->setStringItem("Quality", SaveFile::format("%f", m_quality));
    file->setUintItem("ShowHeroGuide", m_showHeroGuide ? 1u : 0u);
    file->setUintItem("BranchStory", m_showBranchStory ? 1u : 0u);
}

void SettingManager::doLoad() {
    SaveFile* file = SaveFile::getInstance();
    // Without a usable save file the members keep the values they had.
    if (!file || !file->isValid())
        return;
    m_musicVolume = parseFloat(file->getStringItem("MusicVolumn"));
    m_soundVolume = parseFloat(file->getStringItem("SoundVolumn"));
    m_quality = parseFloat(file->getStringItem("Quality"));
    // Only 1 counts as on; other numbers read as off.
    m_showHeroGuide = file->getUintItem("ShowHeroGuide") == 1;
    m_showBranchStory = file->getUintItem("BranchStory") == 1;
}
