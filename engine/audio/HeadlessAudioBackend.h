#pragma once

#include <string>
#include <vector>

#include "audio/AudioBackend.h"

namespace ox {

struct AudioCall {
    std::string category;  // "music" or "sound"
    std::string text;      // "play music/bgm_denglu.mp3 loop", "stop id=3", "volume 0.5"
};

// Plays nothing: records every request in order and reports each to the event log under its category ("music"
// for background music and the engine's end, "sound" for effects).
class HeadlessAudioBackend final : public AudioBackend {
public:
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

    const std::vector<AudioCall>& calls() const { return m_calls; }
    // The texts of one category, in order.
    std::vector<std::string> texts(const std::string& category) const;
    void clear() { m_calls.clear(); }

private:
    void record(const char* category, std::string text);
    std::vector<AudioCall> m_calls;
};

}  // namespace ox
