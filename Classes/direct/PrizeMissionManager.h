#pragma once

// The prize missions: long-term goals that complete by themselves. Features report progress through the
// counters; until the missions themselves are part of the game the counters keep nothing.
class PrizeMissionManager final {
public:
    static PrizeMissionManager* createInstance();
    // Creates the manager when there is none, so a counter may be called at any time.
    static PrizeMissionManager* getInstance();
    static void deleteInstance();

    // Items of that id received (missions of type 20).
    void addItemCounts(int itemId, int count);

    PrizeMissionManager(const PrizeMissionManager&) = delete;
    PrizeMissionManager& operator=(const PrizeMissionManager&) = delete;

private:
    PrizeMissionManager() = default;
    ~PrizeMissionManager() = default;
};
