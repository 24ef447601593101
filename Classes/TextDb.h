#pragma once

#include <string>

// Every text the game shows, by key, from "text/text.xml": a process-wide table that the game scene's load
// step fills and its teardown empties. Keys are case-sensitive.
class TextDb final {
public:
    TextDb() = delete;

    // Adds every entry of "text/text.xml" (children of the root element with the attributes "Name" and
    // "Text"). A key already in the table keeps its text, so the first entry of a key wins, also across
    // loads. A missing or broken file adds nothing and logs one line.
    static void loadTextDbInfos();
    // The key's text, or "" when the table lacks it (nothing is added).
    static std::string getText(const char* key);
    // True and the key's text in `text` when the key is present; false and `text` unchanged otherwise.
    static bool loadTextDbInfo(const char* key, std::string& text);
    // Empties the table; lookups find nothing until the next load.
    static void purge();
};
