/*
 * Passes the game's music and sound requests on to one audio engine. m_currentMusic holds the
 * track last started, so that a repeated request does not restart it, and m_pausedByGame tells a
 * pause made by the game from one made by the device. Starting and resuming ask the music switch
 * first, while pausing and stopping work whether it is on or off.
 */
#include "BGMManager.h"

#include <cstring>

#include "GameConfigDb.h"
#include "MyDevice.h"
#include "SettingManager.h"
#include "audio/AudioEngine.h"

namespace {
BGMManager* g_instance = nullptr;

constexpr float kDefaultMusicVolume = 0.6f;
constexpr float kDefaultEffectsVolume = 0.25f;
// Names this short are no file name; callers use "" for "whatever the town plays".
constexpr size_t kShortestMusicName = 3;

ox::AudioEngine* audio() {
    return ox::AudioEngine::getInstance();
}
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
    audio()->stopBackgroundMusic(false);
    ox::AudioEngine::end();
}

void BGMManager::setVolumn() {
    // The player's own volumes live in the save slot; before one is entered the defaults of a new slot apply.
    SettingManager* settings = SettingManager::getInstance();
    audio()->setBackgroundMusicVolume(settings ? settings->getMusicVolumn() : kDefaultMusicVolume);
    audio()->setEffectsVolume(settings ? settings->getSoundVolumn() : kDefaultEffectsVolume);
}

void BGMManager::clear() {
    stopBackgroundMusic();
    ox::AudioEngine::end();
    // The volumes come last, since end() has just shut down the engine they were set on.
    setVolumn();
}

void BGMManager::playMusic(const char* name) {
    if (!name || !MyDevice::isMusicEnabled())
        return;
    startMusic(name, true);
}

void BGMManager::startMusic(const char* name, bool townFallback) {
    // Without the emptiness test, a request for "" while nothing plays would equal the empty
    // current name and return before the town music is chosen.
    if (!m_currentMusic.empty() && m_currentMusic == name)
        return;
    if (std::strlen(name) < kShortestMusicName) {
        if (!townFallback)
            return;
        const std::string town = GameConfigDb::getStringValue("NormalCityMusic");
        // The flag is false on this second call, so a configured name that is itself too short
        // ends there instead of recursing for ever. The town track goes through the same-track
        // test as well.
        startMusic(town.c_str(), false);
        return;
    }
    m_currentMusic = name;
    m_pausedByGame = false;
    audio()->playBackgroundMusic(name, true);
}

void BGMManager::stopBackgroundMusic() {
    m_pausedByGame = false;
    // With the name forgotten, a later playMusic of the same file starts it again.
    m_currentMusic.clear();
    audio()->stopBackgroundMusic(false);
}

void BGMManager::pauseBackgroundMusic() {
    audio()->pauseBackgroundMusic();
    m_pausedByGame = true;
}

void BGMManager::resumeBackgroundMusic() {
    if (!MyDevice::isMusicEnabled())
        return;
    audio()->resumeBackgroundMusic();
    m_pausedByGame = false;
}

void BGMManager::resumeBackgroundMusicFromDevice() {
    // The mark is only read here, so music the game paused stays paused when the application
    // returns.
    if (MyDevice::isMusicEnabled() && !m_pausedByGame)
        audio()->resumeBackgroundMusic();
}

unsigned BGMManager::playSound(const char* name) {
    if (!MyDevice::isMusicEnabled())
        return 0;
    return audio()->playEffect(name, false);
}

void BGMManager::playLoopSound(const char* name) {
    if (!MyDevice::isMusicEnabled())
        return;
    m_loopSound = audio()->playEffect(name, true);
}

void BGMManager::pauseLoopSound() {
    audio()->pauseEffect(m_loopSound);
}

void BGMManager::resumeLoopSound() {
    if (MyDevice::isMusicEnabled())
        audio()->resumeEffect(m_loopSound);
}

void BGMManager::stopLoopSound() {
    audio()->stopEffect(m_loopSound);
}

void BGMManager::preloadEffect(const char* name) {
    audio()->preloadEffect(name);
}

void BGMManager::unloadEffect(const char* name) {
    audio()->unloadEffect(name);
}
