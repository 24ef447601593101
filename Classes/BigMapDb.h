#pragma once

#include <vector>

// One row of the table "bigmap": a big map (a level of type 5) and its town (a level of type 3). The other
// columns are read and not used.
struct BigMapDbInfo {
    unsigned id = 0;
    unsigned townId = 0;
    int chest = 0;
    int monster = 0;
    int boss = 0;
    int scenery = 0;
    int fam = 0;
    int fishing = 0;
};

// Reader of the table "bigmap".
class BigMapDb final {
public:
    BigMapDb() = delete;

    // Appends every row in table order; false when the query failed (the reader has logged it).
    static bool loadBigMapDbInfo(std::vector<BigMapDbInfo>& rows);
};
