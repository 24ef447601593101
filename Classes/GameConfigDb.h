#pragma once

#include <string>
#include <utility>
#include <vector>

// The packaged configuration table "game_config" (columns "key" and "value"), read whole on the first lookup
// of the process and kept until purge(). An absent key reads as "", 0 or 0.0; of two rows with one key the
// first wins.
class GameConfigDb final {
public:
    GameConfigDb() = delete;

    static std::string getStringValue(const char* key);
    // The value as C's atoi reads it.
    static int getIntValue(const char* key);
    static unsigned getUintValue(const char* key);
    static float getFloatValue(const char* key);
    // Drops the cache; the next lookup reads the table again.
    static void purge();

    // The cached rows in table order (reads the table when not read yet).
    static const std::vector<std::pair<std::string, std::string>>& getRows();
};
