/*
 * Turns the text properties of a script entry into typed members. The readers touch their target
 * only when the key is found, so the initialisers in the item classes serve as the defaults.
 */
#include "cutscenes/CutscenesItem.h"

#include <cmath>
#include <cstdlib>

void CutscenesItem::parseProperties(const CutscenesProperties& properties) {
    readBool(properties, "IsAsynchronous", m_asynchronous);
    readInt(properties, "Id", m_id);
}

void CutscenesItem::readInt(const CutscenesProperties& properties, const char* key, int& value) {
    auto it = properties.find(key);
    // atoi gives 0 for text without a leading number, so a key that is present but empty or
    // malformed replaces the default with 0.
    if (it != properties.end())
        value = std::atoi(it->second.c_str());
}

void CutscenesItem::readBool(const CutscenesProperties& properties, const char* key, bool& value) {
    // Seeding with the current value is what preserves it when the key is absent.
    int number = value ? 1 : 0;
    readInt(properties, key, number);
    value = number != 0;
}

void CutscenesItem::readFloat(const CutscenesProperties& properties, const char* key, float& value) {
    auto it = properties.find(key);
    if (it != properties.end())
        value = static_cast<float>(std::atof(it->second.c_str()));
}

void CutscenesItem::readString(const CutscenesProperties& properties, const char* key, std::string& value) {
    auto it = properties.find(key);
    if (it != properties.end())
        value = it->second;
}

void CutscenesItem::readMillis(const CutscenesProperties& properties, const char* key, int64_t& value) {
    auto it = properties.find(key);
    if (it != properties.end())
        value = std::llround(std::atof(it->second.c_str()) * 1000.0);
}

void CutscenesItem::readTile(const CutscenesProperties& properties, const char* key, ox::Vec2& value) {
    auto it = properties.find(key);
    if (it == properties.end())
        return;
    const size_t hash = it->second.find('#');
    if (hash == std::string::npos)
        return;
    // "12#7" becomes (12, 7); a missing side reads as 0, so "#7" becomes (0, 7).
    value = ox::Vec2(static_cast<float>(std::atoi(it->second.substr(0, hash).c_str())),
                     static_cast<float>(std::atoi(it->second.substr(hash + 1).c_str())));
}
