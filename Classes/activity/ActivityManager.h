#pragma once

#include "GameEventCenter.h"

// The daily activities (escort, level challenge, practice, quiz, treasure bowl, commission): a game-scene
// singleton that hears every game event second, after the story.
class ActivityManager final {
public:
    static ActivityManager* createInstance();
    static ActivityManager* getInstance();
    static void deleteInstance();

    // Passes the event to each daily activity in order; reports it in the event log while the game has none.
    void onGameEventNotify(GameEventType type, int param, int count);

    ActivityManager(const ActivityManager&) = delete;
    ActivityManager& operator=(const ActivityManager&) = delete;

private:
    ActivityManager() = default;
    ~ActivityManager() = default;
};
