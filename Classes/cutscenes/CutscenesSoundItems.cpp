/*
 * Turns sound commands into single calls on the audio facade. A kind's constructor gives the
 * shared base a property key and a small function; parsing fills the path from that key, and start
 * passes facade and path to the function. Parsing must therefore come before start, or the path is
 * still empty.
 */
#include "cutscenes/CutscenesSoundItems.h"

#include "BGMManager.h"

void CutscenesSoundCall::parseProperties(const CutscenesProperties& properties) {
    CutscenesItem::parseProperties(properties);
    // Kinds that take no path pass a null key; their path stays empty and their functions ignore
    // it.
    if (m_key)
        readString(properties, m_key, m_path);
}

void CutscenesSoundCall::start() {
    // Without a facade nothing plays, yet the command still ends at its next update, so the script
    // is not held up.
    if (BGMManager* audio = BGMManager::getInstance())
        m_call(*audio, m_path.c_str());
}

// The lambda converts to the plain function pointer the base stores, so it must not capture
// anything.
CutscenesSound::CutscenesSound()
    : CutscenesSoundCall("SoundFile", [](BGMManager& audio, const char* path) { audio.playSound(path); }) {}
CutscenesPlaySound::CutscenesPlaySound()
    : CutscenesSoundCall("FilePath", [](BGMManager& audio, const char* path) { audio.playSound(path); }) {}
CutscenesLoadSound::CutscenesLoadSound()
    : CutscenesSoundCall("FilePath", [](BGMManager& audio, const char* path) { audio.preloadEffect(path); }) {}
CutscenesUnloadSound::CutscenesUnloadSound()
    : CutscenesSoundCall("FilePath", [](BGMManager& audio, const char* path) { audio.unloadEffect(path); }) {}
CutscenesPlayLoopSound::CutscenesPlayLoopSound()
    : CutscenesSoundCall("FilePath", [](BGMManager& audio, const char* path) { audio.playLoopSound(path); }) {}
CutscenesPauseLoopSound::CutscenesPauseLoopSound()
    : CutscenesSoundCall(nullptr, [](BGMManager& audio, const char*) { audio.pauseLoopSound(); }) {}
CutscenesResumeLoopSound::CutscenesResumeLoopSound()
    : CutscenesSoundCall(nullptr, [](BGMManager& audio, const char*) { audio.resumeLoopSound(); }) {}
CutscenesStopLoopSound::CutscenesStopLoopSound()
    : CutscenesSoundCall(nullptr, [](BGMManager& audio, const char*) { audio.stopLoopSound(); }) {}
CutscenesPauseBgMusic::CutscenesPauseBgMusic()
    : CutscenesSoundCall(nullptr, [](BGMManager& audio, const char*) { audio.pauseBackgroundMusic(); }) {}
CutscenesResumeBgMusic::CutscenesResumeBgMusic()
    : CutscenesSoundCall(nullptr, [](BGMManager& audio, const char*) { audio.resumeBackgroundMusic(); }) {}
