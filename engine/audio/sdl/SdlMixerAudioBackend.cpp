/*
 * Plays music and effects through SDL_mixer. Each request is written to m_record before it is
 * acted on, so the record holds it even when nothing can be heard. Files load on first use into
 * m_effects and m_music, which own the data until it is unloaded, released or closed. m_playing
 * ties the engine's effect ids to mixer channels, and channelOf checks an entry against the mixer
 * before it is used. open() starts the audio system and close() takes it down.
 */
#include "audio/sdl/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "platform/FileUtils.h"

namespace ox {

namespace {

// At most this many effects sound at once. unloadEffect walks the same number of channels, so the
// allocation and that loop must agree.
constexpr int kChannels = 32;

// MIX_MAX_VOLUME is 128, so 0.5 gives 64 and 0.3 gives 38 (38.4 rounded).
int mixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

// On failure gives null with the reason in error, after undoing the steps that had succeeded.
std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no sound: ") + SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    // 44100 Hz stereo with a buffer of 1024 sample frames, about 23 ms of sound.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = std::string("no sound device: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlMixerAudioBackend> backend(new SdlMixerAudioBackend());
    // Set only once the device is open, so close() never tears down what was not started.
    backend->m_open = true;
    Mix_AllocateChannels(kChannels);
    return backend;
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    close();
}

// Runs from both end() and the destructor; m_open makes the second run do nothing.
void SdlMixerAudioBackend::close() {
    if (!m_open)
        return;
    // Playback stops before the data is freed, and the data is freed while the device is still
    // open.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& e : m_effects)
        Mix_FreeChunk(e.second);
    for (auto& m : m_music)
        Mix_FreeMusic(m.second);
    m_effects.clear();
    m_music.clear();
    m_playing.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_open = false;
}

// Keyed by file name alone, for sounds and music alike. The entry also keeps loaded() from trying
// the file again.
void SdlMixerAudioBackend::reportOnce(const std::string& file, const char* what) {
    if (m_reported.insert(file).second)
        logError("SdlMixerAudioBackend: cannot load %s %s: %s; it plays as silence", what, file.c_str(),
                 Mix_GetError());
}

// Gives the cached data or loads it, and null when there is none. The pointer belongs to the
// cache, so callers must not free it. A missing or broken file costs one attempt: its name goes
// into m_reported and later requests stop there.
template <typename T, typename Load>
T* SdlMixerAudioBackend::loaded(std::map<std::string, T*>& cache, const std::string& file, Load load,
                                const char* what) {
    auto it = cache.find(file);
    if (it != cache.end())
        return it->second;
    if (!m_open || m_reported.count(file))
        return nullptr;
    FileUtils* files = FileUtils::getInstance();
    // A file that is not there was reported by the audio engine already.
    if (!files->isFileExist(file)) {
        m_reported.insert(file);
        return nullptr;
    }
    T* data = load(files->fullPathForFilename(file).c_str());
    if (!data) {
        reportOnce(file, what);
        return nullptr;
    }
    cache.emplace(file, data);
    return data;
}

Mix_Chunk* SdlMixerAudioBackend::effect(const std::string& file) {
    // Must be read before loaded(), which adds the file to the cache.
    bool fresh = !m_effects.count(file);
    Mix_Chunk* chunk = loaded(
        m_effects, file, [](const char* path) { return Mix_LoadWAV(path); }, "sound");
    // A new chunk starts at full volume, so it is given the current one; cached chunks were
    // already adjusted by setEffectsVolume.
    if (chunk && fresh)
        Mix_VolumeChunk(chunk, mixVolume(m_effectsVolume));
    return chunk;
}

// Needs no volume step, because Mix_VolumeMusic applies to whichever track plays.
_Mix_Music* SdlMixerAudioBackend::music(const std::string& file) {
    return loaded(
        m_music, file, [](const char* path) { return Mix_LoadMUS(path); }, "music");
}

// Gives -1 for an id that is unknown or finished. A paused channel still counts as playing, so a
// paused effect can be found and resumed.
int SdlMixerAudioBackend::channelOf(unsigned int id) const {
    auto it = m_playing.find(id);
    if (it == m_playing.end())
        return -1;
    // A channel that finished may have been taken by a newer effect.
    int channel = it->second.channel;
    // If id 3 ended on channel 5 and a different file now plays there, the chunks differ and id 3
    // gives -1.
    return Mix_Playing(channel) && Mix_GetChunk(channel) == it->second.chunk ? channel : -1;
}

void SdlMixerAudioBackend::preloadBackgroundMusic(const std::string& file) {
    m_record.preloadBackgroundMusic(file);
    music(file);
}

void SdlMixerAudioBackend::playBackgroundMusic(const std::string& file, bool loop) {
    m_record.playBackgroundMusic(file, loop);
    m_currentMusic = file;
    // For music, -1 loops forever and 1 plays once. A track that cannot be loaded stops the
    // previous one, so the old music does not play on in its place.
    if (Mix_Music* track = music(file))
        Mix_PlayMusic(track, loop ? -1 : 1);
    else
        Mix_HaltMusic();
}

void SdlMixerAudioBackend::stopBackgroundMusic(bool releaseData) {
    m_record.stopBackgroundMusic(releaseData);
    Mix_HaltMusic();
    // Only the current track is freed; others that were loaded stay cached.
    if (releaseData) {
        auto it = m_music.find(m_currentMusic);
        if (it != m_music.end()) {
            Mix_FreeMusic(it->second);
            m_music.erase(it);
        }
    }
}

void SdlMixerAudioBackend::pauseBackgroundMusic() {
    m_record.pauseBackgroundMusic();
    Mix_PauseMusic();
}

void SdlMixerAudioBackend::resumeBackgroundMusic() {
    m_record.resumeBackgroundMusic();
    Mix_ResumeMusic();
}

void SdlMixerAudioBackend::rewindBackgroundMusic() {
    m_record.rewindBackgroundMusic();
    Mix_RewindMusic();
}

void SdlMixerAudioBackend::setBackgroundMusicVolume(float volume) {
    m_record.setBackgroundMusicVolume(volume);
    Mix_VolumeMusic(mixVolume(volume));
}

// The sweep at the end drops ids whose channel is gone, but spares the new id and paused effects.
void SdlMixerAudioBackend::playEffect(unsigned int id, const std::string& file, bool loop) {
    m_record.playEffect(id, file, loop);
    Mix_Chunk* chunk = effect(file);
    if (!chunk)
        return;
    // Here -1 picks a free channel, and a loop count of 0 plays once. With no channel free the
    // result is negative and the id is not entered, so later calls for it are only recorded.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel >= 0)
        m_playing[id] = Playing{channel, chunk};
    // Forget effects long finished, so the table stays small.
    for (auto it = m_playing.begin(); it != m_playing.end();)
        it = it->first != id && channelOf(it->first) < 0 ? m_playing.erase(it) : std::next(it);
}

void SdlMixerAudioBackend::pauseEffect(unsigned int id) {
    m_record.pauseEffect(id);
    int channel = channelOf(id);
    if (channel >= 0)
        Mix_Pause(channel);
}

void SdlMixerAudioBackend::resumeEffect(unsigned int id) {
    m_record.resumeEffect(id);
    int channel = channelOf(id);
    if (channel >= 0)
        Mix_Resume(channel);
}

void SdlMixerAudioBackend::stopEffect(unsigned int id) {
    m_record.stopEffect(id);
    int channel = channelOf(id);
    if (channel >= 0)
        Mix_HaltChannel(channel);
    m_playing.erase(id);
}

// -1 addresses all effect channels; music is not one of them and plays on.
void SdlMixerAudioBackend::pauseAllEffects() {
    m_record.pauseAllEffects();
    Mix_Pause(-1);
}

// Also resumes effects that were paused one by one with pauseEffect.
void SdlMixerAudioBackend::resumeAllEffects() {
    m_record.resumeAllEffects();
    Mix_Resume(-1);
}

void SdlMixerAudioBackend::stopAllEffects() {
    m_record.stopAllEffects();
    Mix_HaltChannel(-1);
    m_playing.clear();
}

void SdlMixerAudioBackend::preloadEffect(const std::string& file) {
    m_record.preloadEffect(file);
    effect(file);
}

void SdlMixerAudioBackend::unloadEffect(const std::string& file) {
    m_record.unloadEffect(file);
    auto it = m_effects.find(file);
    if (it == m_effects.end())
        return;
    // A chunk may not be freed while a channel plays it.
    for (int channel = 0; channel < kChannels; ++channel)
        if (Mix_GetChunk(channel) == it->second)
            Mix_HaltChannel(channel);
    // Entries go before the chunk is freed, since channelOf compares chunk pointers and a later
    // chunk could get the same address.
    for (auto p = m_playing.begin(); p != m_playing.end();)
        p = p->second.chunk == it->second ? m_playing.erase(p) : std::next(p);
    Mix_FreeChunk(it->second);
    m_effects.erase(it);
}

// The stored value serves chunks loaded later; those already loaded change now, including ones
// being played.
void SdlMixerAudioBackend::setEffectsVolume(float volume) {
    m_record.setEffectsVolume(volume);
    m_effectsVolume = volume;
    for (auto& e : m_effects)
        Mix_VolumeChunk(e.second, mixVolume(volume));
}

void SdlMixerAudioBackend::end() {
    m_record.end();
    close();
}

}  // namespace ox
