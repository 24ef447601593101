/*
 * Turns each request into one line of text. The overrides only build their text; record() then
 * reports it to the event log and appends it to m_calls, so both get the same wording in the same
 * order. Nothing is checked: a stop for an id that was not started is recorded like any other. The
 * list grows until clear() is called.
 */
#include "audio/HeadlessAudioBackend.h"

#include <cstdio>

#include "base/EventLog.h"

namespace ox {

namespace {
const char* const kMusic = "music";
const char* const kSound = "sound";

// %g drops trailing zeros and keeps six significant digits, so 0.5f gives "volume 0.5", 1 gives
// "volume 1" and 0.1f gives "volume 0.1".
std::string volumeText(float volume) {
    char buf[32];
    std::snprintf(buf, sizeof(buf), "volume %g", static_cast<double>(volume));
    return buf;
}

std::string idText(const char* verb, unsigned int id) {
    return std::string(verb) + " id=" + std::to_string(id);
}
}  // namespace

// The log is written first because the move leaves text with unspecified contents.
void HeadlessAudioBackend::record(const char* category, std::string text) {
    EventLog::emit(category, text);
    m_calls.push_back(AudioCall{category, std::move(text)});
}

// Returns copies, so the result outlives clear(). A category with no calls gives an empty list.
std::vector<std::string> HeadlessAudioBackend::texts(const std::string& category) const {
    std::vector<std::string> out;
    for (const auto& c : m_calls)
        if (c.category == category)
            out.push_back(c.text);
    return out;
}

void HeadlessAudioBackend::preloadBackgroundMusic(const std::string& file) {
    record(kMusic, "preload " + file);
}

void HeadlessAudioBackend::playBackgroundMusic(const std::string& file, bool loop) {
    record(kMusic, "play " + file + (loop ? " loop" : ""));
}

void HeadlessAudioBackend::stopBackgroundMusic(bool releaseData) {
    record(kMusic, releaseData ? "stop release" : "stop");
}

void HeadlessAudioBackend::pauseBackgroundMusic() {
    record(kMusic, "pause");
}
void HeadlessAudioBackend::resumeBackgroundMusic() {
    record(kMusic, "resume");
}
void HeadlessAudioBackend::rewindBackgroundMusic() {
    record(kMusic, "rewind");
}
void HeadlessAudioBackend::setBackgroundMusicVolume(float volume) {
    record(kMusic, volumeText(volume));
}

void HeadlessAudioBackend::playEffect(unsigned int id, const std::string& file, bool loop) {
    // The loop mark comes last: a.mp3 looped as id 3 gives "play a.mp3 id=3 loop".
    record(kSound, "play " + file + " id=" + std::to_string(id) + (loop ? " loop" : ""));
}

void HeadlessAudioBackend::pauseEffect(unsigned int id) {
    record(kSound, idText("pause", id));
}
void HeadlessAudioBackend::resumeEffect(unsigned int id) {
    record(kSound, idText("resume", id));
}
void HeadlessAudioBackend::stopEffect(unsigned int id) {
    record(kSound, idText("stop", id));
}
void HeadlessAudioBackend::pauseAllEffects() {
    record(kSound, "pause all");
}
void HeadlessAudioBackend::resumeAllEffects() {
    record(kSound, "resume all");
}
void HeadlessAudioBackend::stopAllEffects() {
    record(kSound, "stop all");
}
void HeadlessAudioBackend::preloadEffect(const std::string& file) {
    record(kSound, "preload " + file);
}
void HeadlessAudioBackend::unloadEffect(const std::string& file) {
    record(kSound, "unload " + file);
}
void HeadlessAudioBackend::setEffectsVolume(float volume) {
    record(kSound, volumeText(volume));
}

void HeadlessAudioBackend::end() {
    record(kMusic, "end");
}

}  // namespace ox
