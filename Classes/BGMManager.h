#pragma once

#include <string>

// The game's one facade over the engine's audio engine: background music by file name that never restarts the
// track already playing, one-shot sounds, one looping sound, the pause mark that keeps music paused across
// the application's background and foreground, and the volumes. Every sound asks the host's music switch anew
// (MyDevice::isMusicEnabled()); while it is off nothing starts. Lives from the application's launch to its
// teardown; main thread only.
class BGMManager final {
public:
    // Creates the facade once and applies the volumes; later calls return the same one.
    static BGMManager* createInstance();
    static BGMManager* getInstance();
    // Stops the music (keeping its data) and shuts the audio engine down.
    static void deleteInstance();

    // Starts `name` as looping background music, unless it is the track already playing. A name shorter than
    // three characters means the town music of the configuration ("NormalCityMusic"). Nothing while the
    // host's music switch is off or for a null name.
    void playMusic(const char* name);
    // Forgets the current music and clears the paused mark; the track's data stays loaded.
    void stopBackgroundMusic();
    // Pauses the music and marks it paused by the game.
    void pauseBackgroundMusic();
    // Resumes the music and clears the mark, when the host's music switch is on.
    void resumeBackgroundMusic();
    // Back from the background: resumes the music when the host's music switch is on and the game had not
    // paused it itself.
    void resumeBackgroundMusicFromDevice();

    // The engine's handle of the effect played once; 0 (and nothing played) while the music switch is off.
    unsigned playSound(const char* name);
    // Plays a looping effect and keeps its handle; while the switch is off the previous handle stays.
    void playLoopSound(const char* name);
    void pauseLoopSound();
    // Resumes the loop sound when the music switch is on.
    void resumeLoopSound();
    void stopLoopSound();
    void preloadEffect(const char* name);
    void unloadEffect(const char* name);

    // Music and effects volumes from the player's settings; 0.6 and 0.25 before any exist.
    void setVolumn();
    // Stops the music, restarts the audio engine and applies the volumes again (every map change).
    void clear();

    bool isPausedByGame() const { return m_pausedByGame; }
    const std::string& getCurrentMusic() const { return m_currentMusic; }
    unsigned getLoopSound() const { return m_loopSound; }

    BGMManager(const BGMManager&) = delete;
    BGMManager& operator=(const BGMManager&) = delete;

private:
    BGMManager();
    ~BGMManager();

    // The same-track and town-music rules of playMusic once the music switch has been asked.
    void startMusic(const char* name, bool townFallback);

    std::string m_currentMusic;
    unsigned m_loopSound = 0;
    bool m_pausedByGame = false;
};
