/*
 * Gives a label an outline by drawing four copies of its text behind it, each shifted by one
 * point. The setters for text, font, size and opacity act on the label first and then on the
 * copies, so they stay alike. Whatever can change the label's size ends in placeStrokes, which
 * centres the copies again. The loader adds a stroke colour property for layouts.
 */
#include "kiv/KivStrokeLabelTTF.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Helper.h"

namespace {

// Where each copy waits until the label has a size: two points out, as the copies are made.
const ox::Vec2 kStartOffsets[KivStrokeLabelTTF::kStrokeCount] = {ox::Vec2(-2, 0), ox::Vec2(0, 2),
                                                                 ox::Vec2(2, 0), ox::Vec2(0, -2)};

// Limits a part to 0 to 255 before narrowing: "300" gives 255, "-5" gives 0, and text without a
// number gives 0.
uint8_t colorPart(const std::string& text) {
    return static_cast<uint8_t>(std::clamp(std::atoi(text.c_str()), 0, 255));
}

}  // namespace

KivStrokeLabelTTF* KivStrokeLabelTTF::create() {
    return ox::createObject<KivStrokeLabelTTF>();
}

KivStrokeLabelTTF* KivStrokeLabelTTF::create(const std::string& text, const std::string& fontName,
                                             float fontSize) {
    auto* label = new KivStrokeLabelTTF();
    if (!label->initWithString(text, fontName, fontSize)) {
        // Not yet in the autorelease pool, so a failed label can be deleted directly.
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool KivStrokeLabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                                       const ox::Size& dimensions, ox::TextHAlignment hAlignment,
                                       ox::TextVAlignment vAlignment) {
    if (!ox::LabelTTF::initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment))
        return false;
    for (int tag = 0; tag < kStrokeCount; ++tag) {
        // A second initialisation keeps the copies it finds.
        if (m_strokes[tag])
            continue;
        ox::LabelTTF* copy = ox::LabelTTF::create("", getFontName(), getFontSize());
        if (!copy)
            return false;
        copy->setColor(m_strokeColor);
        copy->setPosition(kStartOffsets[tag]);
        // The negative order draws the copy behind the label's own text.
        addChild(copy, -1, tag);
        m_strokes[tag] = copy;
    }
    // The copies were made empty; this gives them the text and moves them from their start offsets
    // to their places.
    if (!text.empty())
        setString(text);
    return true;
}

void KivStrokeLabelTTF::setString(const std::string& text) {
    // The label goes first, because placeStrokes reads the size that results from the new text.
    ox::LabelTTF::setString(text);
    for (ox::LabelTTF* copy : m_strokes)
        if (copy)
            copy->setString(text);
    placeStrokes();
}

void KivStrokeLabelTTF::setFontSize(float fontSize) {
    ox::LabelTTF::setFontSize(fontSize);
    for (ox::LabelTTF* copy : m_strokes)
        if (copy)
            copy->setFontSize(fontSize);
    placeStrokes();
}

void KivStrokeLabelTTF::setFontName(const std::string& fontName) {
    ox::LabelTTF::setFontName(fontName);
    for (ox::LabelTTF* copy : m_strokes)
        if (copy)
            copy->setFontName(fontName);
    placeStrokes();
}

void KivStrokeLabelTTF::setOpacity(uint8_t opacity) {
    ox::LabelTTF::setOpacity(opacity);
    for (ox::LabelTTF* copy : m_strokes)
        if (copy)
            copy->setOpacity(opacity);
}

void KivStrokeLabelTTF::setStrokeColor(const ox::Color3B& color) {
    // Kept as well as applied, so a colour set before the copies exist is used when they are made.
    m_strokeColor = color;
    for (ox::LabelTTF* copy : m_strokes)
        if (copy)
            copy->setColor(color);
}

ox::LabelTTF* KivStrokeLabelTTF::getStrokeLabel(int tag) const {
    return tag >= 0 && tag < kStrokeCount ? m_strokes[tag] : nullptr;
}

void KivStrokeLabelTTF::placeStrokes() {
    // The copies are made in order and setString follows only after the last, so testing the first
    // is enough.
    if (!m_strokes[0])
        return;  // still inside the label's own initialisation
    const ox::Size& size = getContentSize();
    const float x = size.width / 2;
    const float y = size.height / 2;
    // Positions count from the label's lower left corner, so half the size is its middle. A label
    // of 40 x 20 puts the copies at (20, 11), (19, 10), (21, 10) and (20, 9).
    m_strokes[0]->setPosition(x, y + 1);
    m_strokes[1]->setPosition(x - 1, y);
    m_strokes[2]->setPosition(x + 1, y);
    m_strokes[3]->setPosition(x, y - 1);
}

ox::PropertyResult KivStrokeLabelTTFLoader::onHandlePropType(ox::Node* node, ox::Node* parent,
                                                             const char* name, const ox::LayoutValue& value,
                                                             ox::NodeReader* reader) {
    auto* label = dynamic_cast<KivStrokeLabelTTF*>(node);
    if (label && std::strcmp(name, "strokeColor") == 0) {
        std::vector<std::string> parts;
        Helper::split(value.getText(), ',', parts);
        // "255,128,0" has the three parts needed; any other number of parts is refused and leaves
        // the colour as it was.
        if (parts.size() != 3)
            return ox::PropertyResult::BadValue;
        label->setStrokeColor(ox::Color3B(colorPart(parts[0]), colorPart(parts[1]), colorPart(parts[2])));
        return ox::PropertyResult::Applied;
    }
    // Other properties, and nodes of another type, go to the plain label loader.
    return ox::LabelTTFLoader::onHandlePropType(node, parent, name, value, reader);
}
