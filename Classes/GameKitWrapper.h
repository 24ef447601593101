#pragma once

// The game centre (sign-in, leaderboards, achievements), which this platform does not offer: every operation
// does nothing. Lives from the application's launch to its teardown.
class GameKitWrapper final {
public:
    // Creates the bridge once; later calls return the same one.
    static GameKitWrapper* createInstance();
    // The bridge, or null before createInstance() and after deleteInstance().
    static GameKitWrapper* getInstance();
    static void deleteInstance();

    void authenticate() {}
    void showLeaderboard() {}
    void showAchievement() {}
    void reportScorePower(unsigned /*power*/) {}
    void reportScoreCoin(unsigned /*coins*/) {}
    void reportScoreTeamPower(unsigned /*power*/) {}
    void reportAchievement(const char* /*identifier*/, float /*percent*/) {}

    GameKitWrapper(const GameKitWrapper&) = delete;
    GameKitWrapper& operator=(const GameKitWrapper&) = delete;

private:
    GameKitWrapper() = default;
    ~GameKitWrapper() = default;
};
