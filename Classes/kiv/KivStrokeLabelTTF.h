#pragma once

#include <array>
#include <string>

#include "kiv/KivScreen.h"
#include "label/LabelTTF.h"
#include "layout/LabelTTFLoader.h"

// A TrueType label with a one-point outline: four copies of its text in the stroke colour sit behind it, one
// point up, left, right and down. The copies are children with tags 0 to 3 at z-order -1 and follow the
// label's text, font and opacity.
class KivStrokeLabelTTF final : public ox::LabelTTF {
public:
    static constexpr int kStrokeCount = 4;

    // An empty label with black copies.
    static KivStrokeLabelTTF* create();
    static KivStrokeLabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);

    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const ox::Size& dimensions = ox::Size(),
                        ox::TextHAlignment hAlignment = ox::TextHAlignment::Left,
                        ox::TextVAlignment vAlignment = ox::TextVAlignment::Top) override;

    void setString(const std::string& text) override;
    void setFontSize(float fontSize) override;
    void setFontName(const std::string& fontName) override;
    void setOpacity(uint8_t opacity) override;

    // The colour of the four copies (the label's own colour stays).
    void setStrokeColor(const ox::Color3B& color);
    // Hides LabelTTF's renderer stroke colour: this is the colour of the copies.
    const ox::Color3B& getStrokeColor() const { return m_strokeColor; }

    // Copy `tag` (0 up, 1 left, 2 right, 3 down); null for another tag.
    ox::LabelTTF* getStrokeLabel(int tag) const;

private:
    // Puts the copies one point off the label's centre.
    void placeStrokes();

    std::array<ox::LabelTTF*, kStrokeCount> m_strokes{};  // children
    ox::Color3B m_strokeColor = ox::Color3B::black();
};

// Takes "strokeColor" ("r,g,b", decimal integers); "fontSize" and everything else go to the label loader,
// whose font size reaches the copies through the label.
class KivStrokeLabelTTFLoader final
    : public KivNodeLoader<KivStrokeLabelTTFLoader, KivStrokeLabelTTF, ox::LabelTTFLoader> {
public:
    ox::PropertyResult onHandlePropType(ox::Node* node, ox::Node* parent, const char* name,
                                        const ox::LayoutValue& value, ox::NodeReader* reader) override;
};
