#pragma once

#include <string>
#include <vector>

#include "cutscenes/CutscenesItem.h"

// A cutscene script as read from its file: the root's id and one property map per item, in play order.
struct CutscenesDbInfo {
    unsigned id = 0;
    std::vector<CutscenesProperties> items;
};

// Reads cutscene scripts. Every form resets `info` first, so a script that cannot be read is an empty one
// with id 0; a missing or broken file also gives false and one log line.
class CutscenesDb final {
public:
    CutscenesDb() = delete;

    // "cutscenes/cutscenes_<scriptId>.xml".
    static bool loadDbInfo(unsigned scriptId, CutscenesDbInfo& info);
    // The script a character plays at a story step: "cutscenes/cutscenes_<storyId>_<npcId>.xml", or the
    // character's default "cutscenes/cutscenes_0_<npcId>.xml" when the step has none.
    static bool loadDbInfo(unsigned npcId, unsigned storyId, CutscenesDbInfo& info);
    static bool loadDbInfo(const std::string& path, CutscenesDbInfo& info);
};
