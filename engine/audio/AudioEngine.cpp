/*
 * Keeps the state the game can ask for (track name, playing and paused flags, volumes, next effect
 * id) and hands requests on to the backend. Playing and preloading first pass checkFile, volumes
 * pass clampVolume, and the engine's own state changes before the backend is called. m_backend is
 * never null, because the constructor and setBackend both fall back to the headless recorder, so
 * the other methods use it untested. The factory lives outside the engine, so it survives end()
 * and serves the next engine.
 */
#include "audio/AudioEngine.h"

#include <algorithm>
#include <cmath>

#include "audio/HeadlessAudioBackend.h"
#include "base/Log.h"
#include "platform/FileUtils.h"

namespace ox {

namespace {
AudioEngine* g_instance = nullptr;

// A function-local static is built on first use, so a factory can be set even during another
// file's static initialisation.
AudioEngine::BackendFactory& backendFactory() {
    static AudioEngine::BackendFactory factory;
    return factory;
}

// NaN is caught first because std::clamp only compares and would hand it back unchanged. Otherwise
// 1.5 becomes 1 and -0.2 becomes 0.
float clampVolume(float volume) {
    if (std::isnan(volume))
        return 0;
    return std::clamp(volume, 0.0f, 1.0f);
}
}  // namespace

AudioEngine* AudioEngine::getInstance() {
    if (!g_instance)
        g_instance = new AudioEngine();
    return g_instance;
}

// Pointers from an earlier getInstance() dangle after this. With no engine running it does
// nothing, since deleting null has no effect.
void AudioEngine::end() {
    delete g_instance;
    g_instance = nullptr;
}

// The factory is asked only here, so setting another one leaves a running engine's backend alone.
AudioEngine::AudioEngine() {
    if (backendFactory())
        m_backend = backendFactory()();
    if (!m_backend)
        m_backend = std::make_unique<HeadlessAudioBackend>();
}

void AudioEngine::setBackendFactory(BackendFactory factory) {
    backendFactory() = std::move(factory);
}

AudioEngine::~AudioEngine() {
    m_backend->end();
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    m_backend = backend ? std::move(backend) : std::make_unique<HeadlessAudioBackend>();
}

HeadlessAudioBackend* AudioEngine::getHeadlessBackend() const {
    return dynamic_cast<HeadlessAudioBackend*>(m_backend.get());
}

// A file that cannot be found still gives true: the request goes on to the backend, and playEffect
// gives out an id for it.
bool AudioEngine::checkFile(const char* file, const char* operation) {
    if (!file || !*file) {
        logError("AudioEngine::%s: no file name", operation);
        return false;
    }
    // Testing the set first spares a name already reported another file lookup.
    if (!m_reportedMissing.count(file) && !FileUtils::getInstance()->isFileExist(file)) {
        m_reportedMissing.insert(file);
        logPrint(LogPriority::Warn, "orvix", "AudioEngine: %s not found, played as silence", file);
    }
    return true;
}

void AudioEngine::preloadBackgroundMusic(const char* file) {
    if (checkFile(file, "preloadBackgroundMusic"))
        m_backend->preloadBackgroundMusic(file);
}

void AudioEngine::playBackgroundMusic(const char* file, bool loop) {
    if (!checkFile(file, "playBackgroundMusic"))
        return;
    m_musicFile = file;
    m_musicPlaying = true;
    m_musicPaused = false;
    m_backend->playBackgroundMusic(m_musicFile, loop);
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    m_musicPlaying = false;
    m_musicPaused = false;
    if (releaseData)
        m_musicFile.clear();
    m_backend->stopBackgroundMusic(releaseData);
}

void AudioEngine::pauseBackgroundMusic() {
    if (m_musicPlaying)
        m_musicPaused = true;
    m_backend->pauseBackgroundMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    m_musicPaused = false;
    m_backend->resumeBackgroundMusic();
}

void AudioEngine::rewindBackgroundMusic() {
    // Rewinding starts the track again from its beginning.
    if (m_musicPlaying)
        m_musicPaused = false;
    m_backend->rewindBackgroundMusic();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    m_musicVolume = clampVolume(volume);
    m_backend->setBackgroundMusicVolume(m_musicVolume);
}

unsigned int AudioEngine::playEffect(const char* file, bool loop) {
    if (!checkFile(file, "playEffect"))
        return 0;
    unsigned int id = m_nextEffectId++;
    m_backend->playEffect(id, file, loop);
    return id;
}

void AudioEngine::pauseEffect(unsigned int id) {
    if (id)
        m_backend->pauseEffect(id);
}

void AudioEngine::resumeEffect(unsigned int id) {
    if (id)
        m_backend->resumeEffect(id);
}

void AudioEngine::stopEffect(unsigned int id) {
    if (id)
        m_backend->stopEffect(id);
}

void AudioEngine::pauseAllEffects() {
    m_backend->pauseAllEffects();
}
void AudioEngine::resumeAllEffects() {
    m_backend->resumeAllEffects();
}
void AudioEngine::stopAllEffects() {
    m_backend->stopAllEffects();
}

void AudioEngine::preloadEffect(const char* file) {
    if (checkFile(file, "preloadEffect"))
        m_backend->preloadEffect(file);
}

// Unlike preloadEffect, ignores a null or empty name without a log line and does not look the file
// up.
void AudioEngine::unloadEffect(const char* file) {
    if (file && *file)
        m_backend->unloadEffect(file);
}

void AudioEngine::setEffectsVolume(float volume) {
    m_effectsVolume = clampVolume(volume);
    m_backend->setEffectsVolume(m_effectsVolume);
}

}  // namespace ox
