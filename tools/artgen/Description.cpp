/*
 * Reads a line-based text description into named records of key=value settings and gives typed
 * access to them. Each line is cut into words, merged over the current defaults and stored with
 * its file and line number, so later complaints can point to their source. Bad content does not
 * stop the reading: it is added to one fault list shared by all records, and the typed getters
 * then return the caller's fallback. Only a file that cannot be opened is reported through the
 * error text.
 */
#include "Description.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace artgen {

// Static, so faults noted through the short-lived records made while reading outlast them.
std::vector<std::string> Params::s_faults;

Params::Params(std::string file, int line, std::string name, std::map<std::string, std::string> values)
    : m_file(std::move(file)), m_line(line), m_name(std::move(name)), m_values(std::move(values)) {}

void Params::fault(const std::string& what) const { s_faults.push_back(where() + ": " + m_name + ": " + what); }

// The fallback stands in for an absent key only; a key given with an empty value returns that
// empty text.
std::string Params::text(const std::string& key, const std::string& fallback) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? fallback : it->second;
}

std::string Params::need(const std::string& key) const {
    auto it = m_values.find(key);
    // Unlike text(), an empty value counts as missing here. The caller gets an empty string and
    // carries on.
    if (it == m_values.end() || it->second.empty()) {
        fault("\"" + key + "\" is missing");
        return {};
    }
    return it->second;
}

double Params::number(const std::string& key, double fallback) const {
    auto it = m_values.find(key);
    if (it == m_values.end())
        return fallback;
    char* end = nullptr;
    const double v = std::strtod(it->second.c_str(), &end);
    // The whole value must be used up, so "12px" is a fault. Empty text needs its own test,
    // because there the end pointer already sits on the terminator.
    if (it->second.empty() || *end) {
        fault("\"" + key + "\" is not a number: " + it->second);
        return fallback;
    }
    return v;
}

Colour Params::colour(const std::string& key, const Colour& fallback) const {
    auto it = m_values.find(key);
    if (it == m_values.end())
        return fallback;
    Colour c;
    if (!parseColour(it->second, c)) {
        fault("\"" + key + "\" is not a colour (#rrggbb or #rrggbbaa): " + it->second);
        return fallback;
    }
    return c;
}

// False means either an absent key, which is no fault, or a malformed value, which is. a and b are
// written only on success, so callers can fill in defaults beforehand.
bool Params::pair(const std::string& key, double& a, double& b) const {
    auto it = m_values.find(key);
    if (it == m_values.end())
        return false;
    const std::string& v = it->second;
    const size_t comma = v.find(',');
    char* end1 = nullptr;
    char* end2 = nullptr;
    const std::string first = v.substr(0, comma);
    const std::string second = comma == std::string::npos ? "" : v.substr(comma + 1);
    const double x = std::strtod(first.c_str(), &end1);
    const double y = std::strtod(second.c_str(), &end2);
    // "3,4,5" fails as well: the second part is "4,5" and its number stops at the comma.
    if (comma == std::string::npos || first.empty() || second.empty() || *end1 || *end2) {
        fault("\"" + key + "\" is not a pair \"a,b\": " + v);
        return false;
    }
    a = x;
    b = y;
    return true;
}

namespace {

// Splits a line into words; a double-quoted word may hold spaces ("label=\"Old key\"").
bool splitWords(const std::string& line, std::vector<std::string>& words) {
    std::string word;
    bool quoted = false, any = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            // Remembers that quotes were seen, so "" still makes an empty word. The quotes
            // themselves are dropped and may open in the middle of a word.
            any = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (any || !word.empty())
                words.push_back(word);
            word.clear();
            any = false;
        } else {
            word += c;
        }
    }
    if (any || !word.empty())
        words.push_back(word);
    return !quoted;
}

}  // namespace

// Appends to `lines`. True means only that the file was opened; faulty lines are left out and show
// up in the fault list.
bool readDescription(const std::string& file, const std::string& shownAs, std::vector<Params>& lines,
                     std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file;
        return false;
    }
    std::map<std::string, std::string> defaults;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const size_t hash = line.find('#');
        // A '#' starts a comment only at the start of a word, so colours keep theirs.
        if (hash != std::string::npos && (hash == 0 || line[hash - 1] == ' ' || line[hash - 1] == '\t') &&
            (hash + 1 >= line.size() || line[hash + 1] == ' ' || line[hash + 1] == '#' || hash == 0))
            line.erase(hash);
        std::vector<std::string> words;
        if (!splitWords(line, words)) {
            Params(shownAs, number, "", {}).fault("a quote is not closed");
            continue;
        }
        if (words.empty())
            continue;
        // A "defaults" line starts from nothing and so replaces the earlier defaults entirely.
        // Others start from a copy: after "defaults size=32", a line with size=48 gets 48 and one
        // without it gets 32.
        std::map<std::string, std::string> values = words[0] == "defaults" ? std::map<std::string, std::string>()
                                                                            : defaults;
        bool ok = true;
        for (size_t i = 1; i < words.size(); ++i) {
            const size_t eq = words[i].find('=');
            if (eq == std::string::npos || eq == 0) {
                Params(shownAs, number, words[0], {}).fault("\"" + words[i] + "\" is not key=value");
                // The loop goes on so that each bad word of the line is reported; the line is then
                // dropped as a whole, and a bad "defaults" line leaves the previous ones in force.
                ok = false;
                continue;
            }
            // Splits at the first '=', so a value may contain more of them. A key repeated on the
            // line keeps its last value.
            values[words[i].substr(0, eq)] = words[i].substr(eq + 1);
        }
        if (!ok)
            continue;
        if (words[0] == "defaults")
            defaults = values;
        else
            lines.emplace_back(shownAs, number, words[0], values);
    }
    return true;
}

}  // namespace artgen
