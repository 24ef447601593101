#pragma once

#include <vector>

// The medal a prize mission carries.
enum PrizeType {
    PRIZE_TYPE_GOLD = 1,
    PRIZE_TYPE_SILVER = 2,
    PRIZE_TYPE_COPPER = 3,
    PRIZE_TYPE_PLATINUM = 4,
};

// What a prize mission counts. Live types read the game state whenever their progress is asked; the others
// count with the mission's own counter, fed by the manager's counter operations.
enum PrizeMissionType {
    PRIZE_MISSION_COMMON_LEVEL = 1,        // live: the common story level param_id is complete
    PRIZE_MISSION_CHALLENGE_LEVEL = 2,     // live: the challenge level param_id is complete
    PRIZE_MISSION_SKILL_USE = 3,           // uses of skill param_id
    PRIZE_MISSION_SKILL_KILL = 4,          // monsters of role param_count killed by skill param_id
    PRIZE_MISSION_KILL_MONSTER = 5,        // monsters of role param_id killed
    PRIZE_MISSION_KILL_TOTAL = 6,          // live: monsters killed in all
    PRIZE_MISSION_PET_COUNT = 7,           // live: pets owned
    PRIZE_MISSION_OWN_PET = 8,             // live: a pet of role param_id is owned
    PRIZE_MISSION_SPIRIT_CARDS = 9,        // live: active spirit pet cards
    PRIZE_MISSION_SPIRIT_GROW_UP = 10,     // spirit evolutions
    PRIZE_MISSION_PET_REFORM = 11,         // pet quality re-rolls
    PRIZE_MISSION_PET_CARDS = 12,          // live: active pet cards
    PRIZE_MISSION_SING_OUT = 13,           // one-pet duels fought
    PRIZE_MISSION_SING_OUT_PEOPLE = 14,    // duels won against character param_id
    PRIZE_MISSION_SING_OUT_WIN = 15,       // duels won
    PRIZE_MISSION_STEAL = 16,              // successful steals
    PRIZE_MISSION_STEAL_ITEM = 17,         // items param_id stolen
    PRIZE_MISSION_STEAL_PEOPLE = 18,       // steals from monsters of role param_id
    PRIZE_MISSION_STEAL_COIN = 19,         // coins stolen
    PRIZE_MISSION_ITEM_COUNT = 20,         // items param_id received
    PRIZE_MISSION_COIN = 21,               // live: coins held
    PRIZE_MISSION_PURCHASED_DIAMOND = 22,  // live: diamonds ever purchased
    PRIZE_MISSION_USE_ITEM = 23,           // items param_id used
    PRIZE_MISSION_HERO_LEVEL = 24,         // live: the hero's level
    PRIZE_MISSION_SCENERY = 25,            // scenery mini-games started
    PRIZE_MISSION_OPEN_BOX = 26,           // treasure boxes opened
    PRIZE_MISSION_MAP_DESTINATION = 27,    // arrivals on tile param_count ("x#y") of map param_id
    PRIZE_MISSION_FINISH_PRIZE = 28,       // live: missions received so far
};

// One row of "prize_mission".
struct PrizeMissionDbInfo {
    unsigned id = 0;
    unsigned prizeType = 0;    // PrizeType
    unsigned missionType = 0;  // PrizeMissionType
    char title[32] = {};
    char desc[128] = {};
    unsigned paramId = 0;
    char paramCount[128] = {};
    unsigned prestige = 0;
    int hidePrize = 0;
};

// Reader of the table "prize_mission".
class PrizeMissionDb final {
public:
    PrizeMissionDb() = delete;

    // Appends every row in table order; false when the query failed.
    static bool loadPrizeMissionDbInfo(std::vector<PrizeMissionDbInfo>& rows);
};
