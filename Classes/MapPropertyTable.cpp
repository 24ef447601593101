/*
 * Looks up text properties by name and converts them on each reading; the typed getters all go
 * through the string lookup.
 */
#include "MapPropertyTable.h"

#include "tmx/TmxValue.h"

bool MapPropertyTable::getBoolProperty(const std::string& name) const {
    const char* value = getStringProperty(name);
    return value && ox::TmxValue::toBool(value);
}

unsigned MapPropertyTable::getUintProperty(const std::string& name) const {
    const char* value = getStringProperty(name);
    return value ? ox::TmxValue(ox::TmxValue::Type::String, value).asUint() : 0;
}

int MapPropertyTable::getIntProperty(const std::string& name) const {
    const char* value = getStringProperty(name);
    return value ? ox::TmxValue::toInt(value) : 0;
}

// The pointer is into the table's own string, so setting the same name again can invalidate it.
const char* MapPropertyTable::getStringProperty(const std::string& name) const {
    auto it = m_values.find(name);
    return it == m_values.end() ? nullptr : it->second.c_str();
}
