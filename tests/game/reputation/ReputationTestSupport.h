#pragma once

#include <memory>
#include <string>
#include <vector>

#include "TextDb.h"
#include "game/GameTestSupport.h"
#include "game/RandomTestSupport.h"
#include "reputation/LoopTaskManager.h"
#include "reputation/ReputationManager.h"

namespace reputationtest {

// Three task givers; the first offers five tasks of different kinds, the second six (the sixth never counts),
// the third only two.
inline const char* const kTasksSql =
    "CREATE TABLE loop_task_reward (ownerId INTEGER, reputationCoin INTEGER, title TEXT);"
    "INSERT INTO loop_task_reward VALUES (2001, 30, 'Errands'), (2002, 50, 'Drills'), (2003, 40, 'Patrols');"
    "CREATE TABLE loop_task (id INTEGER, ownerId INTEGER, title TEXT, description TEXT,"
    " completeCondition INTEGER, completeParam1 INTEGER, completeParam2 INTEGER);"
    "INSERT INTO loop_task VALUES"
    " (11, 2001, 'Moss', 'Defeat [green]3 Mosslings[/].', 3, 40011, 3),"
    " (12, 2001, 'Herb', 'Pick the herb.', 2, 101, 1),"
    " (13, 2001, 'Grown', 'Reach level 5.', 6, 5, 0),"
    " (14, 2001, 'Bugs', 'Chase off 2 bugs.', 3, 40021, 2),"
    " (15, 2001, 'Stones', 'Sell 2 chips.', 23, 100001, 2),"
    " (21, 2002, 'D1', '', 3, 40012, 1), (22, 2002, 'D2', '', 3, 40012, 1), (23, 2002, 'D3', '', 3, 40012, "
    "1),"
    " (24, 2002, 'D4', '', 3, 40012, 1), (25, 2002, 'D5', '', 3, 40012, 1), (26, 2002, 'D6', '', 3, 40012, "
    "1),"
    " (31, 2003, 'P1', '', 2, 102, 1), (32, 2003, 'P2', '', 2, 104, 1);";

inline const char* const kShopSql =
    "CREATE TABLE reputation_item (itemId INTEGER, reputationPrice INTEGER);"
    "INSERT INTO reputation_item VALUES (10001, 20), (10002, 35);";

inline const char* const kTexts =
    "<Texts><Entry Name=\"hasAccepted\" Text=\"accepted\"/>"
    "<Entry Name=\"NotEnoughReputationCoin\" Text=\"Not enough reputation coins.\"/>"
    "<Entry Name=\"EquipmentHas\" Text=\"Owned: %d\"/>"
    "<Entry Name=\"LoopTaskNextUpdate\" Text=\"New tasks in %s\"/></Texts>";

// Queues the keys the next shuffles draw, five for each shuffled owner in owner order; draws past the queue
// come from a generator of their own.
class Keys {
public:
    Keys() : m_rolls(std::make_unique<randomtest::ScriptedRolls>()) {}

    void push(const std::vector<int>& keys) {
        for (int key : keys)
            m_rolls->index(1000, key);
    }
    // Every owner keeps its table order (rising keys) for this many owners.
    void keepOrder(int owners) {
        for (int i = 0; i < owners; ++i)
            push({0, 1, 2, 3, 4});
    }
    size_t pending() const { return m_rolls->pending(); }
    // Drops the keys not drawn.
    void clear() {
        m_rolls.reset();
        m_rolls = std::make_unique<randomtest::ScriptedRolls>();
    }

private:
    std::unique_ptr<randomtest::ScriptedRolls> m_rolls;
};

inline std::vector<unsigned> taskIds(const LoopTaskManager& tasks, int ownerId) {
    const unsigned* ids = tasks.getOwnerTaskIds(ownerId);
    return ids ? std::vector<unsigned>(ids, ids + LoopTaskManager::kTaskCount) : std::vector<unsigned>();
}

}  // namespace reputationtest
