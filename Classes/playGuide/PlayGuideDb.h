#pragma once

#include <string>
#include <vector>

// One row of the table "play_guide": a help entry's title and its pages in order. A page is an image under
// "program/" (a name ending in ".png"), a layout (".kivi") or nothing at all (any other name).
struct PlayGuideDbInfo {
    unsigned id = 0;
    std::string title;
    std::vector<std::string> pages;
};

class PlayGuideDb final {
public:
    PlayGuideDb() = delete;

    // Appends every row in table order; false when the query fails.
    static bool loadPlayGuideDbInfo(std::vector<PlayGuideDbInfo>& rows);
    // The "#"-joined page cell as its pieces, empty ones included ("a#" is "a" and an empty last page); an
    // empty cell has no pages.
    static std::vector<std::string> splitPages(const std::string& cell);
};
