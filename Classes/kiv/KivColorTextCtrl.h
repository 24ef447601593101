#pragma once

#include <string>
#include <vector>

#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
}

// A text with coloured spans, one label per character, wrapped to a box and optionally revealed one
// character at a time. A span is written "[name]text[anything]": the opening pair names the colour, the
// closing pair's content is not looked at, and brackets never show. Colours: "green", "yellow", "story",
// "direct", "notice"; any other name is red. Characters outside spans take the default colour.
//
// Characters are UTF-8: each takes as many bytes as its lead byte says (1 to 4), and a broken sequence counts
// as one byte, so no text is ever read past its end.
class KivColorTextCtrl final : public KivScreen<KivColorTextCtrl> {
public:
    static constexpr float kDefaultFontSize = 16;
    static constexpr float kRevealInterval = 0.02f;

    // One coloured span: byte offsets of its opening "[" and its closing "]".
    struct ColorRange {
        ox::Color3B color;
        size_t start = 0;
        size_t end = 0;
    };

    static ox::Color3B colorOfName(const std::string& name);

    // Replaces the text and builds its labels again; every character shows.
    void setString(const char* text);
    const std::string& getString() const { return m_text; }
    // Sets the text, hides every character and shows one more every 0.02 s.
    void playText(std::string text);
    // Character i shows exactly when i < count.
    void setShowNodeCount(int count);
    int getShowNodeCount() const { return m_shownCount; }
    int getNodeCount() const { return static_cast<int>(m_labels.size()); }
    // The label of character i; null out of range.
    ox::LabelTTF* getNode(int index) const;

    // Sizes the labels there are and the ones made later, then lays them out again.
    void setFontSize(float size);
    float getFontSize() const { return m_fontSize; }
    // The wrapping box: a width of 0 never wraps; a height of 0 puts the first line at y = 0.
    void setDimensions(const ox::Size& size);
    const ox::Size& getDimensions() const { return m_dimensions; }
    // For characters outside spans, from the next setString.
    void setDefaultColor(const ox::Color3B& color) { m_defaultColor = color; }
    const ox::Color3B& getDefaultColor() const { return m_defaultColor; }
    // Stroked labels from the next setString.
    void setStroke(bool stroke) { m_stroke = stroke; }
    bool isStroke() const { return m_stroke; }
    // The text's height at the last layout.
    float getTotalHeight() const { return m_totalHeight; }
    const std::vector<ColorRange>& getColorRanges() const { return m_ranges; }

    // The widget itself has no size; its labels hang from its origin.
    void onEnter() override;
    void onExit() override;

private:
    void findColorRanges();
    void makeLabels();
    void layout();
    void revealStep(float dt);
    ox::Color3B colorAt(size_t offset) const;

    std::string m_text;
    std::vector<ColorRange> m_ranges;
    std::vector<ox::LabelTTF*> m_labels;  // children
    ox::Size m_dimensions;
    float m_fontSize = kDefaultFontSize;
    ox::Color3B m_defaultColor = ox::Color3B::white();
    bool m_stroke = false;
    int m_shownCount = 0;
    float m_totalHeight = 0;
};

// Takes "string", "fontSize", "color" and "dimensions" onto the widget; "fontName", "opacity", "blendFunc",
// "horizontalAlignment" and "verticalAlignment" are accepted and ignored; the rest go to the layer loader.
// A colour given after the text still colours it.
class KivColorTextCtrlLoader final : public KivNodeLoader<KivColorTextCtrlLoader, KivColorTextCtrl> {
public:
    ox::PropertyResult onHandlePropType(ox::Node* node, ox::Node* parent, const char* name,
                                        const ox::LayoutValue& value, ox::NodeReader* reader) override;
};
