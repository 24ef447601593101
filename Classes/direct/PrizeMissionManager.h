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
    // Battle counters, reported as "mission" events: a skill used by the player's side (type 3), a monster
    // killed by a skill (4), a monster killed (5), a duel fought (13), a duel won against the character (14),
    // a duel won (15).
    void addSkillUseTimes(unsigned skillId);
    void addSkillKillOneMonster(unsigned skillId, unsigned monsterRoleId);
    void addKillOneMonster(unsigned monsterRoleId);
    void addSingOutTimes();
    void addSingOutWithPeopleWinTimes(unsigned npcId);
    void addSingOutWinTimes();
    // Steal counters: an item stolen (type 17), a steal from a monster of that role (18), coins stolen (19,
    // by the amount).
    void addStealItemCounts(unsigned itemId);
    void addStealPeople(unsigned monsterRoleId);
    void addStealCoin(int coins);
    // A box opened on a map (type 26); the kind of box does not count.
    void addOpenBoxCount(int boxType);

    PrizeMissionManager(const PrizeMissionManager&) = delete;
    PrizeMissionManager& operator=(const PrizeMissionManager&) = delete;

private:
    PrizeMissionManager() = default;
    ~PrizeMissionManager() = default;
};
