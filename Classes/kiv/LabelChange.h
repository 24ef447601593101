#pragma once

#include <string>

#include "actions/Action.h"

// Counts a label from one integer to another over its duration, writing "%s%i" (the prefix, then the value)
// into its target, which must show a text (a node with ox::LabelProtocol: a TrueType or stroked label). The
// value at progress t is from + (to - from) x t in single precision, truncated toward zero.
class LabelChange final : public ox::ActionInterval {
public:
    // Autoreleased; a null prefix is the empty prefix.
    static LabelChange* create(float duration, int from, int to);
    static LabelChange* create(float duration, int from, int to, const char* prefix);
    bool init(float duration, int from, int to, const char* prefix);

    // Writes the start value at once. A target that shows no text is logged and left alone.
    void startWithTarget(ox::Node* target) override;
    void update(float t) override;

    // New autoreleased actions: counting back from `to` to `from`, and a copy; neither keeps the prefix.
    LabelChange* reverse() const;
    LabelChange* clone() const;

    int getFrom() const { return m_from; }
    int getTo() const { return m_to; }
    const std::string& getPrefix() const { return m_prefix; }
    // The number shown at progress t.
    int valueAt(float t) const;

private:
    void show(int value);

    int m_from = 0;
    int m_to = 0;
    std::string m_prefix;
};
