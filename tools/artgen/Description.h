#pragma once

#include <map>
#include <string>
#include <vector>

#include "Canvas.h"

namespace artgen {

// One line of a description file: a name and its "key=value" settings, the file's defaults included. Lookups
// of a missing or malformed value record a fault naming the file, the line and the key, and give the fallback,
// so one run reports every fault of every file.
class Params {
public:
    Params() = default;
    Params(std::string file, int line, std::string name, std::map<std::string, std::string> values);

    const std::string& name() const { return m_name; }
    std::string where() const { return m_file + ":" + std::to_string(m_line); }
    bool has(const std::string& key) const { return m_values.count(key) != 0; }

    std::string text(const std::string& key, const std::string& fallback = "") const;
    // A required text: a fault when it is missing.
    std::string need(const std::string& key) const;
    double number(const std::string& key, double fallback) const;
    Colour colour(const std::string& key, const Colour& fallback) const;
    // "w,h"
    bool pair(const std::string& key, double& a, double& b) const;

    void fault(const std::string& what) const;
    static const std::vector<std::string>& faults() { return s_faults; }

private:
    std::string m_file;
    int m_line = 0;
    std::string m_name;
    std::map<std::string, std::string> m_values;
    static std::vector<std::string> s_faults;
};

// A description file: lines of "NAME key=value ...", '#' comments, and "defaults key=value ..." lines whose
// settings apply to every later line until the next "defaults". Values with spaces are written in double
// quotes. False, with the reason, when the file cannot be read; malformed lines become faults.
// `shownAs` is the file's name in faults and notes.
bool readDescription(const std::string& file, const std::string& shownAs, std::vector<Params>& lines,
                     std::string& error);

}  // namespace artgen
