#pragma once

#include <cstddef>
#include <vector>

// One row of "loop_task_reward": a task giver (an owner) and what finishing its five tasks of the day pays.
struct LoopTaskReward {
    unsigned ownerId = 0;
    unsigned reputationCoin = 0;
    char title[128] = {};  // the owner's caption
};

// One row of "loop_task": a task of an owner, done once the game event `completeCondition` with the value
// `completeParam1` has added up to `completeParam2`.
struct LoopTaskDbInfo {
    unsigned id = 0;
    unsigned ownerId = 0;
    char title[128] = {};
    char description[256] = {};  // coloured-text markup
    int completeCondition = 0;   // a GameEventType code
    int completeParam1 = 0;
    int completeParam2 = 0;
};

// Reader of the loop-task tables of "reputation.db". A database or table that cannot be read gives false and
// nothing, with the reader's one log line; the callers keep their defaults.
class LoopTaskDb final {
public:
    static constexpr const char* kDbName = "reputation.db";

    LoopTaskDb() = delete;

    // The reward row of the owner; false, `row` untouched, when there is none. A payment below 0 reads as 0,
    // with one line.
    static bool LoadLoopTaskReward(unsigned ownerId, LoopTaskReward& row);
    // Appends the owner id of every reward row, in table order.
    static bool loadOwnerIDs(std::vector<unsigned>& ownerIds);
    // The task row of the id; false, `row` untouched, when there is none.
    static bool loadLoopTaskDbInfo(unsigned id, LoopTaskDbInfo& row);
    // Appends the ids of the owner's tasks in table order, at most `limit` of them.
    static bool loadLoopTaskIDs(unsigned ownerId, std::vector<unsigned>& ids, size_t limit);
};
