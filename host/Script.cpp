/*
 * Turns the text of a runner script into numbered step lines and offers the small parsers for a
 * step's arguments. splitScript supplies the lines; single words can then go through the number
 * parsers, and free text through textAfterWords and unquoteText.
 */
#include "Script.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace orvix::host {

namespace {
// Every kind of white space, as the word split sees it: a line holding only a page break or a vertical tab
// is blank too.
bool isBlank(char c) {
    // isspace is undefined for negative values, which a plain char can hold for bytes above 127,
    // hence the cast.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}
}  // namespace

std::vector<ScriptLine> splitScript(const std::string& script) {
    std::vector<ScriptLine> lines;
    std::istringstream in(script);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Counted before blank and comment lines are skipped, so the numbers match the script as
        // written.
        ++number;
        std::string text = trim(raw);
        if (text.empty() || text[0] == '#')
            continue;
        ScriptLine line;
        line.number = number;
        line.text = text;
        std::istringstream words(text);
        for (std::string w; words >> w;)
            line.words.push_back(w);
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string textAfterWords(const std::string& line, size_t count) {
    size_t i = 0;
    for (size_t n = 0; n < count; ++n) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        while (i < line.size() && !isBlank(line[i]))
            ++i;
    }
    return trim(line.substr(i));
}

bool unquoteText(const std::string& text, std::string& out) {
    if (text.empty() || text.front() != '"') {
        out = text;
        return true;
    }
    // The size test refuses a lone quote, which is first and last character at once; two quotes
    // give an empty text.
    if (text.size() < 2 || text.back() != '"')
        return false;
    out = text.substr(1, text.size() - 2);
    return true;
}

bool parseNumber(const std::string& word, double& out) {
    if (word.empty())
        return false;
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so an old value would refuse a good
    // number. "1.5x" fails because end stops at the x, and "inf" fails the finite test.
    errno = 0;
    double v = std::strtod(word.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

bool parseInteger(const std::string& word, long& out) {
    if (word.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    // Base 10 is fixed: "010" is ten, and "0x10" is refused because parsing stops at the x.
    long v = std::strtol(word.c_str(), &end, 10);
    if (errno != 0 || *end != '\0')
        return false;
    out = v;
    return true;
}

}  // namespace orvix::host
