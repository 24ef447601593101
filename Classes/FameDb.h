#pragma once

#include <vector>

// One row of the table "fame": a fame title and the fame it needs.
struct FameDbInfo {
    int id = 0;
    char fameName[128] = {};
    int fameCount = 0;
};

// Reader of the table "fame".
class FameDb final {
public:
    FameDb() = delete;

    // Appends every row in table order; false when the query failed.
    static bool loadFame(std::vector<FameDbInfo>& rows);
};
