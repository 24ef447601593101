#pragma once

#include <string>

#include "cutscenes/CutscenesScreenItems.h"

class BGMManager;

// The sound commands: each makes one call of the audio facade at start (which plays nothing while the
// device's music setting is off) and ends at the next update. Paths go to the facade unchanged.
class CutscenesSoundCall : public CutscenesNextUpdateItem {
public:
    using Call = void (*)(BGMManager& audio, const char* path);

    void parseProperties(const CutscenesProperties& properties) override;
    void start() override;

    const std::string& getPath() const { return m_path; }

protected:
    // `key` names the path property; null for the kinds that take none.
    CutscenesSoundCall(const char* key, Call call) : m_key(key), m_call(call) {}

private:
    const char* m_key;
    Call m_call;
    std::string m_path;
};

#define CUTSCENES_SOUND_KIND(Kind) \
    class Kind final : public CutscenesSoundCall { \
    public: \
        Kind(); \
    }

CUTSCENES_SOUND_KIND(CutscenesSound);            // "SoundFile": played once
CUTSCENES_SOUND_KIND(CutscenesPlaySound);        // "FilePath": played once
CUTSCENES_SOUND_KIND(CutscenesLoadSound);        // "FilePath": preloaded
CUTSCENES_SOUND_KIND(CutscenesUnloadSound);      // "FilePath": unloaded
CUTSCENES_SOUND_KIND(CutscenesPlayLoopSound);    // "FilePath": looped, the one loop sound
CUTSCENES_SOUND_KIND(CutscenesPauseLoopSound);
CUTSCENES_SOUND_KIND(CutscenesResumeLoopSound);
CUTSCENES_SOUND_KIND(CutscenesStopLoopSound);
CUTSCENES_SOUND_KIND(CutscenesPauseBgMusic);
CUTSCENES_SOUND_KIND(CutscenesResumeBgMusic);

#undef CUTSCENES_SOUND_KIND
