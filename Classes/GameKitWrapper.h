#pragma once

// The game centre, which this platform does not offer. Lives from the application's launch to its teardown.
class GameKitWrapper final {
public:
    // Creates the bridge once; later calls return the same one.
    static GameKitWrapper* createInstance();
    // The bridge, or null before createInstance() and after deleteInstance().
    static GameKitWrapper* getInstance();
    static void deleteInstance();

    // Signs the player in; nothing on this platform.
    void authenticate() {}

    GameKitWrapper(const GameKitWrapper&) = delete;
    GameKitWrapper& operator=(const GameKitWrapper&) = delete;

private:
    GameKitWrapper() = default;
    ~GameKitWrapper() = default;
};
