#pragma once

#include <string>
#include <vector>

// The forbidden words that names typed by the player are checked against, from "text/sensitive.txt" (UTF-8,
// one word a line). Lives from the game scene's load step to its teardown.
class SensitiveWordDb final {
public:
    // Reads the word file on the first call; a missing file gives an empty list and a log line.
    static SensitiveWordDb* createInstance();
    static SensitiveWordDb* getInstance();
    static void deleteInstance();

    // Replaces `out` by a copy of the words in file order.
    void getWords(std::vector<std::string>& out) const { out = m_words; }
    const std::vector<std::string>& getWordList() const { return m_words; }

    SensitiveWordDb(const SensitiveWordDb&) = delete;
    SensitiveWordDb& operator=(const SensitiveWordDb&) = delete;

private:
    SensitiveWordDb() = default;
    ~SensitiveWordDb() = default;
    void load();

    std::vector<std::string> m_words;
};
