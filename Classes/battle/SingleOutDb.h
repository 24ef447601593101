#pragma once

#include <string>
#include <utility>
#include <vector>

// One row of the table "single_out": a character who challenges the player to a one-pet duel.
struct SingleOutDbInfo {
    unsigned npcId = 0;
    unsigned levelId = 0;
    unsigned npcMapId = 0;  // "npc_mapid" before "#"
    int npcMapIndex = 0;    // and after it
    unsigned itemId = 0;    // "itemId" before "#": the first win's reward
    int itemCount = 0;      // and after it
    unsigned mapId = 0;     // with mapIndex, the opponent's monster team
    int mapIndex = 0;
};

// Reader of the table "single_out".
class SingleOutDb final {
public:
    SingleOutDb() = delete;

    // Appends every row in table order; false when the query failed.
    static bool loadSingleOutDbInfos(std::vector<SingleOutDbInfo>& rows);
    // A "<a>#<b>" cell split at its first "#", each half read as an integer; a cell without "#" gives its
    // number to both.
    static std::pair<int, int> splitPair(const std::string& cell);
};
