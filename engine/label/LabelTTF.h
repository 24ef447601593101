#pragma once

#include <string>

#include "label/LabelProtocol.h"
#include "label/TextLayout.h"
#include "scene/Node.h"

namespace ox {

// A text drawn with a TrueType font. Its content size is the measured text (FontCache), or the dimensions
// where they are given; the anchor is the centre.
class LabelTTF : public Node, public LabelProtocol {
public:
    static constexpr float kDefaultFontSize = 12;

    LabelTTF();
    static LabelTTF* create();
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment = TextVAlignment::Top);
    bool init() override;
    virtual bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                                const Size& dimensions = Size(),
                                TextHAlignment hAlignment = TextHAlignment::Left,
                                TextVAlignment vAlignment = TextVAlignment::Top);

    void setString(const std::string& text) override;
    const std::string& getString() const override { return m_string; }

    virtual void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return m_fontName; }
    virtual void setFontSize(float fontSize);
    float getFontSize() const { return m_fontSize; }
    // A zero width means no wrapping; a zero side is measured from the text.
    virtual void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return m_dimensions; }
    virtual void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return m_hAlignment; }
    virtual void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return m_vAlignment; }

    // The lines as they would be drawn, in the label's own space.
    const TextLayout& getTextLayout() const { return m_layout; }

    // Outline and drop shadow, kept for the renderer to draw.
    void enableStroke(const Color3B& color, float size);
    void disableStroke() { m_strokeEnabled = false; }
    bool isStrokeEnabled() const { return m_strokeEnabled; }
    const Color3B& getStrokeColor() const { return m_strokeColor; }
    float getStrokeSize() const { return m_strokeSize; }
    void enableShadow(const Size& offset, float opacity, float blur);
    void disableShadow() { m_shadowEnabled = false; }
    bool isShadowEnabled() const { return m_shadowEnabled; }
    const Size& getShadowOffset() const { return m_shadowOffset; }
    float getShadowOpacity() const { return m_shadowOpacity; }
    float getShadowBlur() const { return m_shadowBlur; }

    // Draws the laid-out lines (shadow, outline, then the text) in the label's colour and opacity.
    void draw() override;

protected:
    // Lays the text out again and takes the new content size.
    void updateLayout();

private:
    std::string m_string;
    std::string m_fontName;
    float m_fontSize = kDefaultFontSize;
    Size m_dimensions;
    TextHAlignment m_hAlignment = TextHAlignment::Left;
    TextVAlignment m_vAlignment = TextVAlignment::Top;
    TextLayout m_layout;

    bool m_strokeEnabled = false;
    Color3B m_strokeColor = Color3B::black();
    float m_strokeSize = 0;
    bool m_shadowEnabled = false;
    Size m_shadowOffset;
    float m_shadowOpacity = 0;
    float m_shadowBlur = 0;
};

}  // namespace ox
