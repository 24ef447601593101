#include "BGMManager.h"

#include "MyDevice.h"
#include "audio/AudioEngine.h"

namespace {
BGMManager* g_instance = nullptr;

constexpr float kDefaultMusicVolume = 0.6f;
constexpr float kDefaultEffectsVolume = 0.25f;
}  // namespace

BGMManager* BGMManager::createInstance() {
    if (!g_instance)
        g_instance = new BGMManager();
    return g_instance;
}

BGMManager* BGMManager::getInstance() {
    return g_instance;
}

void BGMManager::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}

BGMManager::BGMManager() {
    setVolumn();
}

BGMManager::~BGMManager() {
    ox::AudioEngine::getInstance()->stopBackgroundMusic(false);
    ox::AudioEngine::end();
}

void BGMManager::setVolumn() {
    // The player's volumes come from the settings manager once a slot is entered.
    ox::AudioEngine* audio = ox::AudioEngine::getInstance();
    audio->setBackgroundMusicVolume(kDefaultMusicVolume);
    audio->setEffectsVolume(kDefaultEffectsVolume);
}

void BGMManager::pauseBackgroundMusic() {
    ox::AudioEngine::getInstance()->pauseBackgroundMusic();
    m_pausedByGame = true;
}

void BGMManager::resumeBackgroundMusicFromDevice() {
    if (MyDevice::isMusicEnabled() && !m_pausedByGame)
        ox::AudioEngine::getInstance()->resumeBackgroundMusic();
}
