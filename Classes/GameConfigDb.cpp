/*
 * Serves configuration values from one in-memory copy of the table. The typed getters convert what
 * getStringValue finds, and that scans getRows, which fills the cache on first use. The loaded
 * mark, not the number of rows, decides whether to read, so an empty table is not queried again.
 */
#include "GameConfigDb.h"

#include <cstdlib>

#include "Db3Reader.h"

namespace {

struct ConfigCache {
    bool loaded = false;
    std::vector<std::pair<std::string, std::string>> rows;
};

ConfigCache& cache() {
    static ConfigCache c;
    return c;
}

}  // namespace

const std::vector<std::pair<std::string, std::string>>& GameConfigDb::getRows() {
    ConfigCache& c = cache();
    if (!c.loaded) {
        // A failed read leaves the cache empty for the rest of the process; it is not tried again.
        c.loaded = true;
        std::vector<Db3Reader::Row> rows;
        if (Db3Reader::loadDatas("data.db", "select * from game_config", rows)) {
            c.rows.reserve(rows.size());
            for (const auto& row : rows)
                c.rows.emplace_back(Db3Reader::getString(row, "key"), Db3Reader::getString(row, "value"));
        }
    }
    return c.rows;
}

// Returns a copy, so the value outlives a purge. A null key gives "" without reading the table.
std::string GameConfigDb::getStringValue(const char* key) {
    if (!key)
        return std::string();
    for (const auto& row : getRows())
        if (row.first == key)
            return row.second;
    return std::string();
}

int GameConfigDb::getIntValue(const char* key) {
    return Db3Reader::toInt(getStringValue(key));
}

unsigned GameConfigDb::getUintValue(const char* key) {
    return static_cast<unsigned>(getIntValue(key));
}

float GameConfigDb::getFloatValue(const char* key) {
    return Db3Reader::toFloat(getStringValue(key));
}

// Resetting the mark also lets a failed read be tried again. The vector from getRows is emptied in
// place, so do not purge while walking it.
void GameConfigDb::purge() {
    ConfigCache& c = cache();
    c.loaded = false;
    c.rows.clear();
}
