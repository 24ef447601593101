/*
 * Reads the word file into a list when createInstance() makes the instance, which exists even if
 * the file cannot be opened.
 */
#include "SensitiveWordDb.h"

#include <fstream>

#include "base/Log.h"
#include "platform/FileUtils.h"

namespace {

constexpr const char* kWordFile = "text/sensitive.txt";

SensitiveWordDb* g_instance = nullptr;

}  // namespace

SensitiveWordDb* SensitiveWordDb::createInstance() {
    if (!g_instance) {
        g_instance = new SensitiveWordDb();
        g_instance->load();
    }
    return g_instance;
}

SensitiveWordDb* SensitiveWordDb::getInstance() {
    return g_instance;
}

void SensitiveWordDb::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}

void SensitiveWordDb::load() {
    const std::string path = ox::FileUtils::getInstance()->fullPathForFilename(kWordFile);
    // Binary mode keeps "\r" on every platform, so the cut below sees the same bytes everywhere.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ox::logError("SensitiveWordDb: %s is missing, every name passes", path.c_str());
        return;
    }
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        // Editors on Windows save a byte-order mark and "\r\n" line ends; neither belongs to a word.
        if (first && line.compare(0, 3, "\xEF\xBB\xBF") == 0)
            line.erase(0, 3);
        first = false;
        // Cuts from the first "\r" on: "ab\r" becomes "ab".
        size_t cr = line.find('\r');
        if (cr != std::string::npos)
            line.erase(cr);
        // Blank lines are dropped, since a substring search would find an empty word in any name.
        if (!line.empty())
            m_words.push_back(line);
    }
}
