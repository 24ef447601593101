#include "cutscenes/CutscenesItem.h"

#include <cstdlib>

void CutscenesItem::parseProperties(const CutscenesProperties& properties) {
    readBool(properties, "IsAsynchronous", m_asynchronous);
    readInt(properties, "Id", m_id);
}

void CutscenesItem::readInt(const CutscenesProperties& properties, const char* key, int& value) {
    auto it = properties.find(key);
    if (it != properties.end())
        value = std::atoi(it->second.c_str());
}

void CutscenesItem::readBool(const CutscenesProperties& properties, const char* key, bool& value) {
    int number = value ? 1 : 0;
    readInt(properties, key, number);
    value = number != 0;
}
