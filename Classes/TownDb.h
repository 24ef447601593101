#pragma once

#include <vector>

// One row of the table "bigmap_town": a town (a level of type 3) and the big map it belongs to. The count
// columns are read and not used.
struct TownDbInfo {
    unsigned id = 0;
    unsigned bigmapLevelId = 0;
    int singleoutCount = 0;
    int copyCount = 0;
    int chestCount = 0;
    int booksCount = 0;
    int secertCount = 0;
};

// Reader of the table "bigmap_town".
class TownDb final {
public:
    TownDb() = delete;

    // Appends every row in table order; false when the query failed (the reader has logged it).
    static bool loadTownDbInfo(std::vector<TownDbInfo>& rows);
};
