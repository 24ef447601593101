/*
 * Turns bracket markup into one-character labels. setString() drops the old labels, records the
 * coloured byte ranges, makes the new labels and places them; that order matters, since
 * makeLabels() asks colorAt() for the ranges and layout() measures the labels. playText() reuses
 * this and then lets a scheduled step raise the number of visible labels. The loader feeds layout
 * attributes into the same setters.
 */
#include "kiv/KivColorTextCtrl.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "kiv/KivStrokeLabelTTF.h"
#include "label/LabelTTF.h"
#include "label/Utf8.h"

namespace {

struct NamedColor {
    const char* name;
    ox::Color3B color;
};

const NamedColor kColors[] = {
    {"green", ox::Color3B(0, 255, 0)},    {"yellow", ox::Color3B(255, 255, 0)},
    {"story", ox::Color3B(255, 158, 0)},  {"direct", ox::Color3B(40, 253, 255)},
    {"notice", ox::Color3B(249, 95, 12)},
};
const ox::Color3B kUnknownColor(255, 0, 0);

// The labels use the engine's default font.
const char* const kFontName = "";

}  // namespace

ox::Color3B KivColorTextCtrl::colorOfName(const std::string& name) {
    // Names match exactly and with case, so "Green" and an empty name both give kUnknownColor.
    for (const NamedColor& named : kColors)
        if (name == named.name)
            return named.color;
    return kUnknownColor;
}

void KivColorTextCtrl::setString(const char* text) {
    m_text = text ? text : "";
    removeAllChildren();
    m_ranges.clear();
    m_labels.clear();
    findColorRanges();
    makeLabels();
    layout();
    m_shownCount = getNodeCount();
}

// Each range takes four brackets in turn, so ranges never nest or overlap. "[green]Hi[/]" gives
// start 0 and end 11, with "H" at 7 and "i" at 8. In "[green]a[story]b" the second pair closes the
// first span, so "b" has the default colour. An incomplete span adds no range and ends the search.
void KivColorTextCtrl::findColorRanges() {
    const std::string& t = m_text;
    size_t from = 0;
    for (;;) {
        const size_t open = t.find('[', from);
        if (open == std::string::npos)
            return;
        const size_t nameEnd = t.find(']', open);
        if (nameEnd == std::string::npos)
            return;
        const size_t close = t.find('[', nameEnd);
        if (close == std::string::npos)
            return;
        const size_t end = t.find(']', close);
        if (end == std::string::npos)
            return;
        m_ranges.push_back(ColorRange{colorOfName(t.substr(open + 1, nameEnd - open - 1)), open, end});
        from = end;
    }
}

ox::Color3B KivColorTextCtrl::colorAt(size_t offset) const {
    for (const ColorRange& range : m_ranges)
        if (range.start < offset && offset < range.end)
            return range.color;
    return m_defaultColor;
}

void KivColorTextCtrl::makeLabels() {
    const std::string& t = m_text;
    size_t p = 0;
    while (p < t.size()) {
        // Pairs are skipped here without looking at m_ranges, so a lone "[x]" is hidden too
        // although it colours nothing.
        if (t[p] == '[') {
            const size_t close = t.find(']', p);
            if (close == std::string::npos)
                break;  // an unclosed bracket hides the rest of the text
            p = close + 1;
            continue;
        }
        // At least 1 byte, so that p moves on and the loop ends.
        const size_t size = std::max<size_t>(1, ox::Utf8::charSize(t, p));
        const std::string character = t.substr(p, size);
        ox::LabelTTF* label = m_stroke ? KivStrokeLabelTTF::create(character, kFontName, m_fontSize)
                                       : ox::LabelTTF::create(character, kFontName, m_fontSize);
        if (label) {
            label->setColor(colorAt(p));
            addChild(label);
            m_labels.push_back(label);
        }
        p += size;
    }
}

// x is the centre of the next label and offset the distance down from the top of the box. With
// font size 16 and height 100, half is 8 and offset 12, so the first line sits at y 88 and a
// single line gives a total height of 28.
void KivColorTextCtrl::layout() {
    const float half = m_fontSize * 0.5f;
    float x = half;
    float offset = m_dimensions.height > 0 ? half + 4 : 0;
    float lineHeight = 0;
    for (size_t i = 0; i < m_labels.size(); ++i) {
        ox::LabelTTF* label = m_labels[i];
        // With font size 16, width 40 and labels 16 wide the limit is 32: centres 8 and 24 fit,
        // the third at 40 wraps. In a box narrower than the font size every label wraps; the first
        // adds nothing, as lineHeight is still 0.
        if (m_dimensions.width > 0 && x > m_dimensions.width - half) {
            offset += lineHeight;
            lineHeight = 0;
            x = half;
        }
        label->setPosition(x, m_dimensions.height - offset);
        if (i + 1 < m_labels.size())
            x += label->getContentSize().width / 2 + m_labels[i + 1]->getContentSize().width / 2;
        lineHeight = std::max(lineHeight, label->getContentSize().height);
    }
    m_totalHeight = offset + m_fontSize;
}

void KivColorTextCtrl::playText(std::string text) {
    setString(text.c_str());
    setShowNodeCount(0);
    // Restarts the interval, so a second call during a reveal leaves one step scheduled.
    unschedule(&KivColorTextCtrl::revealStep);
    schedule(&KivColorTextCtrl::revealStep, kRevealInterval);
}

void KivColorTextCtrl::revealStep(float dt) {
    (void)dt;
    // After the last character the step stays scheduled and does nothing, until onExit() or the
    // next playText(). A setString() meanwhile shows everything, which also ends the reveal.
    if (m_shownCount < getNodeCount())
        setShowNodeCount(m_shownCount + 1);
}

void KivColorTextCtrl::setShowNodeCount(int count) {
    for (size_t i = 0; i < m_labels.size(); ++i)
        m_labels[i]->setVisible(static_cast<int>(i) < count);
    m_shownCount = count;
}

ox::LabelTTF* KivColorTextCtrl::getNode(int index) const {
    return index >= 0 && index < getNodeCount() ? m_labels[static_cast<size_t>(index)] : nullptr;
}

void KivColorTextCtrl::setFontSize(float size) {
    m_fontSize = size;
    for (ox::LabelTTF* label : m_labels)
        label->setFontSize(size);
    layout();
}

void KivColorTextCtrl::setDimensions(const ox::Size& size) {
    m_dimensions = size;
    layout();
}

void KivColorTextCtrl::onEnter() {
    KivScreen::onEnter();
    setContentSize(ox::Size());
}

void KivColorTextCtrl::onExit() {
    unschedule(&KivColorTextCtrl::revealStep);
    KivScreen::onExit();
}

ox::PropertyResult KivColorTextCtrlLoader::onHandlePropType(ox::Node* node, ox::Node* parent,
                                                            const char* name, const ox::LayoutValue& value,
                                                            ox::NodeReader* reader) {
    auto* text = dynamic_cast<KivColorTextCtrl*>(node);
    if (!text)
        return ox::LayerLoader::onHandlePropType(node, parent, name, value, reader);
    const auto is = [name](const char* key) { return std::strcmp(name, key) == 0; };
    if (is("string")) {
        text->setString(value.getText().c_str());
        return ox::PropertyResult::Applied;
    }
    if (is("fontSize")) {
        float size = 0;
        // Written as !(size > 0) the test also turns away NaN, which size <= 0 would let through.
        if (!value.toFloat(size) || !(size > 0))
            return ox::PropertyResult::BadValue;
        text->setFontSize(size);
        return ox::PropertyResult::Applied;
    }
    if (is("color")) {
        ox::Color3B color;
        if (!value.toColor(color))
            return ox::PropertyResult::BadValue;
        text->setDefaultColor(color);
        // Layout attributes come in any order: a text read before its colour takes it now.
        if (!text->getString().empty()) {
            // Labels take their colour when they are made, so the text is set again to rebuild
            // them.
            const std::string current = text->getString();
            text->setString(current.c_str());
        }
        return ox::PropertyResult::Applied;
    }
    if (is("dimensions")) {
        ox::Size size;
        if (!value.toSize(size, reader ? reader->getParentSize(parent) : ox::Size()))
            return ox::PropertyResult::BadValue;
        text->setDimensions(size);
        return ox::PropertyResult::Applied;
    }
    for (const char* ignored :
         {"fontName", "opacity", "blendFunc", "horizontalAlignment", "verticalAlignment"})
        if (is(ignored))
            return ox::PropertyResult::Applied;
    return ox::LayerLoader::onHandlePropType(node, parent, name, value, reader);
}
