/*
 * Converts the text of a layout property into numbers, flags, points, sizes, colours, rectangles
 * and event masks. The to...() methods split and trim the text, pass the pieces to the parse
 * helpers and return false when a piece doesn't fit. They write their output only on success, so a
 * caller's earlier value survives bad text. The ...Value() methods build on them and return a
 * fallback instead of a failure.
 */
#include "layout/LayoutValue.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <vector>

namespace ox {

namespace {

std::string trimmed(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    // Blank text has to leave here, because substr() throws when its start is npos.
    if (b == std::string::npos)
        return std::string();
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Returns one part more than there are separators and keeps empty ones: "1,,2" gives "1", "" and
// "2", and an empty text gives one empty part. The callers' part counts and number checks rely on
// this to notice missing values.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t at = s.find(sep, start);
        parts.push_back(trimmed(s.substr(start, at == std::string::npos ? std::string::npos : at - start)));
        if (at == std::string::npos)
            break;
        start = at + 1;
    }
    return parts;
}

// The whole text must be the number: "12px" or "" is not a number.
bool parseFloatText(const std::string& raw, float& out) {
    std::string s = trimmed(raw);
    if (s.empty())
        return false;
    // strtof() sets errno on a range error but doesn't clear it, so an old ERANGE would spoil a
    // good number.
    errno = 0;
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    // `end` marks where parsing stopped, which for "12px" is before the end of the text. strtof()
    // also accepts "inf" and "nan", which the last test refuses.
    if (errno == ERANGE || end != s.c_str() + s.size() || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

bool parseLongText(const std::string& raw, long& out) {
    std::string s = trimmed(raw);
    if (s.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    // Base 10 is fixed, so "010" is ten and "0x10" is refused at the x.
    long v = std::strtol(s.c_str(), &end, 10);
    if (errno == ERANGE || end != s.c_str() + s.size())
        return false;
    out = v;
    return true;
}

// A length, absolute or a percentage of `whole`.
bool parseLength(const std::string& raw, float whole, float& out) {
    std::string s = trimmed(raw);
    // "50%" of a whole of 320 gives 160. A lone "%" leaves an empty number and fails.
    if (!s.empty() && s.back() == '%') {
        float pct = 0;
        if (!parseFloatText(s.substr(0, s.size() - 1), pct))
            return false;
        out = whole * pct / 100.0f;
        return true;
    }
    return parseFloatText(s, out);
}

bool parsePair(const std::string& text, const Size& whole, float& a, float& b) {
    auto parts = split(text, ',');
    if (parts.size() != 2)
        return false;
    // Parsed into locals, so a bad second half doesn't leave the first half written.
    float x = 0, y = 0;
    // The first length is measured against the width and the second against the height.
    if (!parseLength(parts[0], whole.width, x) || !parseLength(parts[1], whole.height, y))
        return false;
    a = x;
    b = y;
    return true;
}

struct EventName {
    const char* name;
    unsigned int bit;
};

// The engine's control-event bits.
constexpr EventName kEventNames[] = {
    {"touchDown", 1u << 0},      {"touchDragInside", 1u << 1}, {"touchDragOutside", 1u << 2},
    {"touchDragEnter", 1u << 3}, {"touchDragExit", 1u << 4},   {"touchUpInside", 1u << 5},
    {"touchUpOutside", 1u << 6}, {"touchCancel", 1u << 7},     {"valueChanged", 1u << 8},
};

}  // namespace

bool LayoutValue::toInt(int& out) const {
    long v = 0;
    // Where long is wider than int, strtol() accepts values that the cast below would cut off.
    if (!parseLongText(m_text, v) || v < INT32_MIN || v > INT32_MAX)
        return false;
    out = static_cast<int>(v);
    return true;
}

bool LayoutValue::toUnsigned(unsigned int& out) const {
    long v = 0;
    if (!parseLongText(m_text, v) || v < 0 || v > static_cast<long>(UINT32_MAX))
        return false;
    out = static_cast<unsigned int>(v);
    return true;
}

bool LayoutValue::toFloat(float& out) const {
    return parseFloatText(m_text, out);
}

bool LayoutValue::toBool(bool& out) const {
    // Surrounding blanks are dropped but case counts, so "True" is neither true nor false and
    // fails.
    std::string s = trimmed(m_text);
    if (s == "true" || s == "1" || s == "yes") {
        out = true;
        return true;
    }
    if (s == "false" || s == "0" || s == "no") {
        out = false;
        return true;
    }
    return false;
}

bool LayoutValue::toPoint(Vec2& out, const Size& whole) const {
    float x = 0, y = 0;
    if (!parsePair(m_text, whole, x, y))
        return false;
    out = Vec2(x, y);
    return true;
}

bool LayoutValue::toSize(Size& out, const Size& whole) const {
    float w = 0, h = 0;
    if (!parsePair(m_text, whole, w, h))
        return false;
    out = Size(w, h);
    return true;
}

// One number scales both axes, so "2" equals "2,2". Percentages aren't understood here, as the
// parts are parsed as plain numbers.
bool LayoutValue::toScale(float& sx, float& sy) const {
    auto parts = split(m_text, ',');
    float a = 0, b = 0;
    if (parts.size() == 1 && parseFloatText(parts[0], a)) {
        sx = sy = a;
        return true;
    }
    if (parts.size() == 2 && parseFloatText(parts[0], a) && parseFloatText(parts[1], b)) {
        sx = a;
        sy = b;
        return true;
    }
    return false;
}

bool LayoutValue::toColor(Color3B& out) const {
    std::string s = trimmed(m_text);
    if (s.size() == 7 && s[0] == '#') {
        char* end = nullptr;
        unsigned long v = std::strtoul(s.c_str() + 1, &end, 16);
        if (end != s.c_str() + s.size())
            return false;
        // Each cast keeps the low eight bits of the shifted value: "#FF8000" gives 255, 128 and 0.
        out = Color3B(static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v));
        return true;
    }
    auto parts = split(s, ',');
    if (parts.size() != 3)
        return false;
    long c[3];
    for (int i = 0; i < 3; ++i) {
        // The range is checked first because the casts below would wrap, turning 256 into 0.
        if (!parseLongText(parts[i], c[i]) || c[i] < 0 || c[i] > 255)
            return false;
    }
    out = Color3B(static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]), static_cast<uint8_t>(c[2]));
    return true;
}

bool LayoutValue::toRect(Rect& out) const {
    auto parts = split(m_text, ',');
    if (parts.size() != 4)
        return false;
    // Collected first, so `out` changes only when all four numbers are good. They are plain
    // numbers, without percentages.
    float v[4];
    for (int i = 0; i < 4; ++i) {
        if (!parseFloatText(parts[i], v[i]))
            return false;
    }
    out = Rect(v[0], v[1], v[2], v[3]);
    return true;
}

// Names and numbers can be mixed: "touchDown|touchUpInside" gives 1 | 32 = 33, and so does
// "32|touchDown". One unknown name spoils the whole mask, and so does an empty part, which means
// that an empty text fails too.
bool LayoutValue::toEventMask(unsigned int& out) const {
    unsigned int mask = 0;
    for (const std::string& part : split(m_text, '|')) {
        long bits = 0;
        if (parseLongText(part, bits)) {
            // Zero is refused as well as negative numbers, so a successful result has at least one
            // bit set.
            if (bits <= 0 || bits > static_cast<long>(UINT32_MAX))
                return false;
            mask |= static_cast<unsigned int>(bits);
            continue;
        }
        bool known = false;
        for (const EventName& e : kEventNames) {
            if (part == e.name) {
                mask |= e.bit;
                known = true;
                break;
            }
        }
        if (!known)
            return false;
    }
    out = mask;
    return true;
}

int LayoutValue::intValue(int fallback) const {
    int v = fallback;
    // A failure covers both malformed and out-of-range text, and each yields the fallback.
    return toInt(v) ? v : fallback;
}

float LayoutValue::floatValue(float fallback) const {
    float v = fallback;
    return toFloat(v) ? v : fallback;
}

bool LayoutValue::boolValue(bool fallback) const {
    bool v = fallback;
    return toBool(v) ? v : fallback;
}

const char* LayoutValue::typeName(LayoutValueType type) {
    switch (type) {
        case LayoutValueType::Text:
            return "text";
        case LayoutValueType::Int:
            return "int";
        case LayoutValueType::Float:
            return "float";
        case LayoutValueType::Bool:
            return "bool";
        case LayoutValueType::String:
            return "string";
    }
    // Reached only by a value outside the enumerators, which then reads as plain text.
    return "text";
}

// Reverses typeName() by comparing with its results, so the spellings live in one place. A new
// type also has to be added to kAll or its name won't be recognised.
bool LayoutValue::parseTypeName(const std::string& name, LayoutValueType& out) {
    static const LayoutValueType kAll[] = {LayoutValueType::Text, LayoutValueType::Int,
                                           LayoutValueType::Float, LayoutValueType::Bool,
                                           LayoutValueType::String};
    for (LayoutValueType t : kAll) {
        if (name == typeName(t)) {
            out = t;
            return true;
        }
    }
    return false;
}

}  // namespace ox
