#pragma once

#include <string>

#include "base/Types.h"

namespace ox {

// The declared type of a value in a layout: attributes and <prop> values are untyped text, <custom> values
// carry the type the layout gives them.
enum class LayoutValueType { Text, Int, Float, Bool, String };

// One property value read from a layout, kept as its text; the accessors parse it on demand and report
// whether the text has the shape they expect (they never change `out` when it does not).
class LayoutValue {
public:
    LayoutValue() = default;
    explicit LayoutValue(std::string text, LayoutValueType type = LayoutValueType::Text)
        : m_text(std::move(text)), m_type(type) {}

    const std::string& getText() const { return m_text; }
    LayoutValueType getType() const { return m_type; }

    bool toInt(int& out) const;
    bool toUnsigned(unsigned int& out) const;
    bool toFloat(float& out) const;
    // "true" / "false", "1" / "0", "yes" / "no".
    bool toBool(bool& out) const;
    // "x,y"; each part may end in "%", a percentage of the matching side of `whole`.
    bool toPoint(Vec2& out, const Size& whole = Size()) const;
    bool toSize(Size& out, const Size& whole = Size()) const;
    // "s" (both sides) or "sx,sy".
    bool toScale(float& sx, float& sy) const;
    // "r,g,b" with 0..255 parts, or "#rrggbb".
    bool toColor(Color3B& out) const;
    // "x,y,w,h".
    bool toRect(Rect& out) const;
    // Control-event bits: "32", "1|32|64" or the event names ("touchUpInside|touchDown").
    bool toEventMask(unsigned int& out) const;

    // Convenience forms that give `fallback` for text of the wrong shape.
    int intValue(int fallback = 0) const;
    float floatValue(float fallback = 0) const;
    bool boolValue(bool fallback = false) const;

    static const char* typeName(LayoutValueType type);
    // "int", "float", "bool", "string" (and "text"); false for any other name.
    static bool parseTypeName(const std::string& name, LayoutValueType& out);

private:
    std::string m_text;
    LayoutValueType m_type = LayoutValueType::Text;
};

}  // namespace ox
