#pragma once

#include <string>
#include <utility>
#include <vector>

namespace ox {

// One custom property value of a tile map, typed as the editor saved it ("int", "float", "bool"; anything else,
// and a property without a type, is text). The text is kept as it stands in the file, so every value also
// reads as text; the conversions never fail.
class TmxValue {
public:
    enum class Type { String, Int, Float, Bool };

    TmxValue() = default;
    TmxValue(Type type, std::string text) : m_type(type), m_text(std::move(text)) {}
    // The value of a property element: its "type" attribute and its text.
    static TmxValue fromProperty(const std::string& type, const std::string& text);

    Type getType() const { return m_type; }
    const std::string& asString() const { return m_text; }
    // Numbers are read as C's strtol and strtod read them (leading digits, 0 when there are none, held within
    // the type's range); "true" reads as 1 and "false" as 0.
    int asInt() const;
    unsigned int asUint() const;
    float asFloat() const;
    // "true" and "false" as they say; any other text is true when it reads as a non-zero number.
    bool asBool() const;

    // The reading rules above, for a text of the map (an object's property, say).
    static int toInt(const std::string& text);
    static float toFloat(const std::string& text);
    static bool toBool(const std::string& text);

private:
    Type m_type = Type::String;
    std::string m_text;
};

// The properties of a map, a layer or a tile, in file order. Of two properties with one name the first counts.
class TmxProperties {
public:
    using Entry = std::pair<std::string, TmxValue>;

    void add(const std::string& name, const TmxValue& value) { m_entries.emplace_back(name, value); }
    // Null when there is no property of that name.
    const TmxValue* find(const std::string& name) const;
    bool has(const std::string& name) const { return find(name) != nullptr; }
    // The value, or `fallback` when the property is absent.
    std::string getString(const std::string& name, const std::string& fallback = std::string()) const;
    int getInt(const std::string& name, int fallback = 0) const;
    float getFloat(const std::string& name, float fallback = 0) const;
    bool getBool(const std::string& name, bool fallback = false) const;

    const std::vector<Entry>& entries() const { return m_entries; }
    bool empty() const { return m_entries.empty(); }
    size_t size() const { return m_entries.size(); }

private:
    std::vector<Entry> m_entries;
};

}  // namespace ox
