/*
 * Keeps a text with its font, box and alignment, and a layout computed from them by FontCache.
 * Initialisation and each setter that changes a measured property run updateLayout, which also
 * sets the node's content size; draw only reads the stored layout. Stroke and shadow are drawing
 * settings that affect neither layout nor content size.
 */
#include "label/LabelTTF.h"

#include <algorithm>

#include "label/FontCache.h"
#include "render/Geometry.h"
#include "render/Renderer.h"

namespace ox {

LabelTTF::LabelTTF() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

LabelTTF* LabelTTF::create() {
    return createObject<LabelTTF>();
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextHAlignment::Left, TextVAlignment::Top);
}

// The label is handed to autorelease only after it initialises; until then this function owns it
// and deletes it on failure.
LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto* label = new LabelTTF();
    if (label->initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

bool LabelTTF::init() {
    return initWithString("", "", kDefaultFontSize);
}

// Fields are assigned directly instead of through the setters, which would lay the text out once
// for each changed value.
bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (!Node::init())
        return false;
    m_string = text;
    m_fontName = fontName;
    m_fontSize = fontSize;
    m_dimensions = dimensions;
    m_hAlignment = hAlignment;
    m_vAlignment = vAlignment;
    updateLayout();
    return true;
}

// Must follow any change to a field passed here, or the content size and drawn lines go stale.
// Changing FontCache's default file does not by itself refresh an existing label.
void LabelTTF::updateLayout() {
    m_layout = FontCache::getInstance()->layout(m_string, m_fontName, m_fontSize, m_dimensions, m_hAlignment,
                                                m_vAlignment);
    setContentSize(m_layout.size);
}

// Setting an equal text returns early, so repeating the same value every frame costs a comparison
// and no layout.
void LabelTTF::setString(const std::string& text) {
    if (text == m_string)
        return;
    m_string = text;
    updateLayout();
}

void LabelTTF::setFontName(const std::string& fontName) {
    if (fontName == m_fontName)
        return;
    m_fontName = fontName;
    updateLayout();
}

void LabelTTF::setFontSize(float fontSize) {
    if (fontSize == m_fontSize)
        return;
    m_fontSize = fontSize;
    updateLayout();
}

void LabelTTF::setDimensions(const Size& dimensions) {
    if (dimensions == m_dimensions)
        return;
    m_dimensions = dimensions;
    updateLayout();
}

void LabelTTF::setHorizontalAlignment(TextHAlignment alignment) {
    if (alignment == m_hAlignment)
        return;
    m_hAlignment = alignment;
    updateLayout();
}

void LabelTTF::setVerticalAlignment(TextVAlignment alignment) {
    if (alignment == m_vAlignment)
        return;
    m_vAlignment = alignment;
    updateLayout();
}

void LabelTTF::enableStroke(const Color3B& color, float size) {
    m_strokeEnabled = true;
    m_strokeColor = color;
    m_strokeSize = size;
}

void LabelTTF::enableShadow(const Size& offset, float opacity, float blur) {
    m_shadowEnabled = true;
    m_shadowOffset = offset;
    m_shadowOpacity = opacity;
    m_shadowBlur = blur;
}

// Draws nothing when the layout is estimated: its font file is empty, so there are no glyphs to
// render.
void LabelTTF::draw() {
    Renderer& renderer = Renderer::current();
    if (!renderer.drawsPixels() || m_layout.lines.empty() || m_layout.fontFile.empty())
        return;
    uint8_t opacity = getDisplayedOpacity();
    TextDraw text;
    text.fontFile = m_layout.fontFile;
    text.fontSize = m_fontSize;
    // Points at the label's own layout without copying it, so the layout must stay unchanged while
    // the renderer reads it.
    text.layout = &m_layout;
    text.color = geometry::premultiplied(getColor(), opacity);
    // The stroke takes the label's opacity too, so both fade together.
    if (m_strokeEnabled && m_strokeSize > 0) {
        text.strokeSize = m_strokeSize;
        text.strokeColor = geometry::premultiplied(m_strokeColor, opacity);
    }
    if (m_shadowEnabled) {
        text.shadow = true;
        text.shadowOffset = Vec2(m_shadowOffset.width, m_shadowOffset.height);
        // Clamped so that the product stays within a byte: opacity 200 with shadow opacity 0.5
        // gives 100, and 3.0 counts as 1.0.
        float shadowOpacity = std::max(0.0f, std::min(1.0f, m_shadowOpacity));
        text.shadowColor =
            geometry::premultiplied(Color3B::black(), static_cast<uint8_t>(opacity * shadowOpacity));
    }
    renderer.drawText(text);
}

}  // namespace ox
