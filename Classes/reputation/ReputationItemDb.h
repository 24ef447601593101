#pragma once

#include <vector>

// One row of "reputation_item": an item of the reputation shop and its price in reputation coins.
struct ReputationItemDbInfo {
    unsigned itemId = 0;
    unsigned reputationPrice = 0;
};

// Reader of the table "reputation_item" of "reputation.db". A database or table that cannot be read gives
// false and nothing, with the reader's one log line; a row with a price below 0 is left out with one line.
class ReputationItemDb final {
public:
    ReputationItemDb() = delete;

    // Appends every row in table order.
    static bool loadReputationItemsDbInfo(std::vector<ReputationItemDbInfo>& rows);
    // The row of the item; false, `row` untouched, when the shop does not sell it.
    static bool loadReputationItemDbInfo(unsigned itemId, ReputationItemDbInfo& row);
};
