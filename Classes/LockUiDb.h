#pragma once

#include <vector>

// One row of the table "lock_ui": a gated button, tab or hub object and the story step that unlocks it.
struct LockUiDbInfo {
    char name[128] = {};
    // The story step whose completion unlocks the entry; 0 always unlocked.
    unsigned unlockLevel = 0;
};

class LockUiDb final {
public:
    LockUiDb() = delete;

    // Appends every row in table order; 1 on success, 0 when the query fails.
    static int loadDbInfos(std::vector<LockUiDbInfo>& rows);
};
