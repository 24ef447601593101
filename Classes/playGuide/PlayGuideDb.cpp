/*
 * Reads the table "play_guide" from data.db into PlayGuideDbInfo rows and cuts each page cell at
 * its "#" signs.
 */
#include "playGuide/PlayGuideDb.h"

#include "Db3Reader.h"

bool PlayGuideDb::loadPlayGuideDbInfo(std::vector<PlayGuideDbInfo>& rows) {
    std::vector<Db3Reader::Row> cells;
    if (!Db3Reader::loadDatas("data.db", "select * from play_guide", cells))
        return false;
    for (const Db3Reader::Row& r : cells) {
        PlayGuideDbInfo row;
        row.id = Db3Reader::getUint(r, "id");
        row.title = Db3Reader::getString(r, "title");
        row.pages = splitPages(Db3Reader::getString(r, "page"));
        rows.push_back(std::move(row));
    }
    return true;
}

std::vector<std::string> PlayGuideDb::splitPages(const std::string& cell) {
    std::vector<std::string> pages;
    if (cell.empty())
        return pages;
    size_t start = 0;
    for (;;) {
        // Each round takes the text from start up to the next "#": "a.png##b.kivi" gives "a.png",
        // an empty page and "b.kivi".
        const size_t separator = cell.find('#', start);
        if (separator == std::string::npos) {
            // After a closing "#" start equals the cell's length, which substr() accepts and
            // answers with an empty string.
            pages.push_back(cell.substr(start));
            return pages;
        }
        pages.push_back(cell.substr(start, separator - start));
        start = separator + 1;
    }
}
