#pragma once

#include <map>
#include <string>

// The text properties a map object hands to a trigger or a cloud, with the typed readings both offer: absent
// properties read as false, 0 and null; "true" and "false" read as they say.
class MapPropertyTable {
public:
    void set(const std::string& name, const std::string& value) { m_values[name] = value; }
    bool has(const std::string& name) const { return m_values.count(name) != 0; }
    bool getBoolProperty(const std::string& name) const;
    unsigned getUintProperty(const std::string& name) const;
    int getIntProperty(const std::string& name) const;
    const char* getStringProperty(const std::string& name) const;

private:
    std::map<std::string, std::string> m_values;
};
