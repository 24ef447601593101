#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "audio/AudioBackend.h"

namespace ox {

class HeadlessAudioBackend;

// Background music (one track at a time) and sound effects, with their volumes. Every request goes to the
// backend, the headless recorder unless another is set, so the order of what the game asked for can be read
// back. File names pass through unchanged; a file that cannot be found is reported once and otherwise played
// as silence.
class AudioEngine final {
public:
    static AudioEngine* getInstance();
    // Shuts the engine down (the backend is told, then dropped); the next getInstance() starts afresh with
    // full volumes.
    static void end();

    void setBackend(std::unique_ptr<AudioBackend> backend);
    // Makes the backend of every engine started from now on (the game ends and restarts the engine on every
    // map change); unset, or when it gives null, the headless recorder.
    using BackendFactory = std::function<std::unique_ptr<AudioBackend>()>;
    static void setBackendFactory(BackendFactory factory);
    AudioBackend* getBackend() const { return m_backend.get(); }
    // The recorder when it is the backend, else null.
    HeadlessAudioBackend* getHeadlessBackend() const;

    // --- background music. A null or empty file name logs and is ignored.
    void preloadBackgroundMusic(const char* file);
    void playBackgroundMusic(const char* file, bool loop = false);
    // `releaseData` also drops the loaded track.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool willPlayBackgroundMusic() const { return true; }
    // Between play and stop, unless paused. The length of a track is not known here, so a track played once
    // counts as playing until it is stopped.
    bool isBackgroundMusicPlaying() const { return m_musicPlaying && !m_musicPaused; }
    // The file of the last track played (empty when none or after a stop that released it).
    const std::string& getBackgroundMusicFile() const { return m_musicFile; }
    // Clamped to 0..1.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return m_musicVolume; }

    // --- effects. Ids count up from 1 for the life of the engine; 0 is the id of no effect and is ignored.
    // The new effect's id; 0, with a log line, for a null or empty file name.
    unsigned int playEffect(const char* file, bool loop = false);
    void pauseEffect(unsigned int id);
    void resumeEffect(unsigned int id);
    void stopEffect(unsigned int id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void preloadEffect(const char* file);
    void unloadEffect(const char* file);
    // Clamped to 0..1.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return m_effectsVolume; }

    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

private:
    AudioEngine();
    ~AudioEngine();
    // False (with a log line) for a null or empty name; warns once for a file that cannot be found.
    bool checkFile(const char* file, const char* operation);

    std::unique_ptr<AudioBackend> m_backend;
    std::string m_musicFile;
    bool m_musicPlaying = false;
    bool m_musicPaused = false;
    float m_musicVolume = 1;
    float m_effectsVolume = 1;
    unsigned int m_nextEffectId = 1;
    std::set<std::string> m_reportedMissing;
};

}  // namespace ox
