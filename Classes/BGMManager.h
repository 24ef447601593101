#pragma once

#include <string>

// The game's one facade over the engine's audio engine: background music, sounds, the pause mark that keeps
// music paused across the application's background and foreground, and the volumes. Lives from the
// application's launch to its teardown.
class BGMManager final {
public:
    // Creates the facade once and applies the volumes; later calls return the same one.
    static BGMManager* createInstance();
    static BGMManager* getInstance();
    // Stops the music (keeping its data) and shuts the audio engine down.
    static void deleteInstance();

    // Music and effects volumes from the player's settings; 0.6 and 0.25 before any exist.
    void setVolumn();
    // Pauses the music and marks it paused by the game.
    void pauseBackgroundMusic();
    // Back from the background: resumes the music when the host's music switch is on and the game had not
    // paused it itself.
    void resumeBackgroundMusicFromDevice();
    bool isPausedByGame() const { return m_pausedByGame; }
    const std::string& getCurrentMusic() const { return m_currentMusic; }

    BGMManager(const BGMManager&) = delete;
    BGMManager& operator=(const BGMManager&) = delete;

private:
    BGMManager();
    ~BGMManager();

    std::string m_currentMusic;
    unsigned m_loopSound = 0;
    bool m_pausedByGame = false;
};
