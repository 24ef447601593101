#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "audio/AudioBackend.h"
#include "audio/HeadlessAudioBackend.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace ox {

// Plays what the audio engine asks for through SDL_mixer on the machine's sound device: one background track
// and effects on mixing channels, with their volumes, pause, resume, preload and unload. Every request is
// also recorded and reported to the event log as the headless backend does, so a run with sound reads the
// same. A file that cannot be loaded is reported once (naming it) and plays as silence.
class SdlMixerAudioBackend final : public AudioBackend {
public:
    // Null, with the reason in `error`, when no sound device can be opened.
    static std::unique_ptr<SdlMixerAudioBackend> open(std::string& error);
    ~SdlMixerAudioBackend() override;

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void rewindBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;

    void playEffect(unsigned int id, const std::string& file, bool loop) override;
    void pauseEffect(unsigned int id) override;
    void resumeEffect(unsigned int id) override;
    void stopEffect(unsigned int id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void preloadEffect(const std::string& file) override;
    void unloadEffect(const std::string& file) override;
    void setEffectsVolume(float volume) override;

    void end() override;

    const HeadlessAudioBackend& record() const { return m_record; }
    // Effects and tracks loaded now.
    size_t loadedEffectCount() const { return m_effects.size(); }
    bool isMusicLoaded(const std::string& file) const { return m_music.count(file) != 0; }

    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

private:
    SdlMixerAudioBackend() = default;
    // The data of a file from the cache, loaded on first use; null (reported once) when it does not load.
    template <typename T, typename Load>
    T* loaded(std::map<std::string, T*>& cache, const std::string& file, Load load, const char* what);
    Mix_Chunk* effect(const std::string& file);
    _Mix_Music* music(const std::string& file);
    // The channel still playing the effect of that id, or -1.
    int channelOf(unsigned int id) const;
    void reportOnce(const std::string& file, const char* what);
    void close();

    HeadlessAudioBackend m_record;
    std::map<std::string, Mix_Chunk*> m_effects;
    std::map<std::string, _Mix_Music*> m_music;
    std::string m_currentMusic;
    struct Playing {
        int channel;
        Mix_Chunk* chunk;
    };
    std::map<unsigned int, Playing> m_playing;
    std::set<std::string> m_reported;
    float m_effectsVolume = 1;
    bool m_open = false;
};

}  // namespace ox
