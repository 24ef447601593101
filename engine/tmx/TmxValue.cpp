/*
 * Converts the text of tile map properties on demand. The static toInt, toFloat and toBool hold
 * the reading rules, the as... methods apply such rules to the stored text, and TmxProperties
 * looks values up by name before converting them.
 */
#include "tmx/TmxValue.h"

#include <climits>
#include <cmath>
#include <cstdlib>

namespace ox {

namespace {

long long readInteger(const std::string& text) {
    if (text == "true")
        return 1;
    if (text == "false")
        return 0;
    // Stops at the first character that is no digit, so "12.7" gives 12; numbers too long for 64
    // bits stick at the type's limits.
    return std::strtoll(text.c_str(), nullptr, 10);
}

}  // namespace

TmxValue TmxValue::fromProperty(const std::string& type, const std::string& text) {
    // An object property's text is the id of the object it refers to, hence an integer.
    if (type == "int" || type == "object")
        return TmxValue(Type::Int, text);
    if (type == "float")
        return TmxValue(Type::Float, text);
    if (type == "bool")
        return TmxValue(Type::Bool, text);
    return TmxValue(Type::String, text);
}

int TmxValue::toInt(const std::string& text) {
    long long value = readInteger(text);
    // Clamped before the narrowing cast: "3000000000" gives INT_MAX instead of wrapping to a
    // negative number.
    if (value < INT_MIN)
        return INT_MIN;
    if (value > INT_MAX)
        return INT_MAX;
    return static_cast<int>(value);
}

float TmxValue::toFloat(const std::string& text) {
    if (text == "true")
        return 1;
    if (text == "false")
        return 0;
    return std::strtof(text.c_str(), nullptr);
}

bool TmxValue::toBool(const std::string& text) {
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    float value = toFloat(text);
    // Read as a float so that "0.5" is true, where an integer reading would give 0. NaN differs
    // from 0 as well and has to be excluded by name.
    return value != 0 && !std::isnan(value);
}

int TmxValue::asInt() const {
    return toInt(m_text);
}

unsigned int TmxValue::asUint() const {
    // Starts from the 64-bit value, not toInt, so "3000000000" survives whole; "-5" gives 0.
    long long value = readInteger(m_text);
    if (value < 0)
        return 0;
    if (value > static_cast<long long>(UINT_MAX))
        return UINT_MAX;
    return static_cast<unsigned int>(value);
}

float TmxValue::asFloat() const {
    return toFloat(m_text);
}

bool TmxValue::asBool() const {
    return toBool(m_text);
}

const TmxValue* TmxProperties::find(const std::string& name) const {
    for (const Entry& entry : m_entries) {
        // The pointer returned leads into m_entries, so a later add may invalidate it.
        if (entry.first == name)
            return &entry.second;
    }
    return nullptr;
}

std::string TmxProperties::getString(const std::string& name, const std::string& fallback) const {
    const TmxValue* value = find(name);
    return value ? value->asString() : fallback;
}

int TmxProperties::getInt(const std::string& name, int fallback) const {
    const TmxValue* value = find(name);
    // The fallback covers absence only: a property that is present with the text "abc" gives 0.
    return value ? value->asInt() : fallback;
}

float TmxProperties::getFloat(const std::string& name, float fallback) const {
    const TmxValue* value = find(name);
    return value ? value->asFloat() : fallback;
}

bool TmxProperties::getBool(const std::string& name, bool fallback) const {
    const TmxValue* value = find(name);
    return value ? value->asBool() : fallback;
}

}  // namespace ox
