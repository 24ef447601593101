/*
 * Creates text labels and translates their layout properties, passing unknown names to NodeLoader.
 * Each value is checked before its setter runs, so a BadValue leaves the label as it was.
 */
#include "layout/LabelTTFLoader.h"

#include <cstring>

#include "label/LabelTTF.h"
#include "layout/NodeReader.h"

namespace ox {

LabelTTFLoader* LabelTTFLoader::loader() {
    // Autoreleased, so a caller that keeps the loader has to retain it.
    auto* l = new LabelTTFLoader();
    l->autorelease();
    return l;
}

Node* LabelTTFLoader::createNode(Node* parent, NodeReader* reader) {
    (void)parent;
    (void)reader;
    return LabelTTF::create();
}

PropertyResult LabelTTFLoader::parseProperty(Node* node, Node* parent, const char* name,
                                             const LayoutValue& value, NodeReader* reader) {
    auto* label = dynamic_cast<LabelTTF*>(node);
    if (!label)
        return NodeLoader::parseProperty(node, parent, name, value, reader);
    auto is = [name](const char* n) { return std::strcmp(name, n) == 0; };
    const std::string& text = value.getText();

    // Two names lead to the same setter. An empty text is allowed, unlike an empty font name.
    if (is("text") || is("string")) {
        label->setString(text);
        return PropertyResult::Applied;
    }
    if (is("fontName")) {
        if (text.empty())
            return PropertyResult::BadValue;
        label->setFontName(text);
        return PropertyResult::Applied;
    }
    if (is("fontSize")) {
        float f = 0;
        // Refuses zero and negative sizes as well as text that isn't a number.
        if (!value.toFloat(f) || f <= 0)
            return PropertyResult::BadValue;
        label->setFontSize(f);
        return PropertyResult::Applied;
    }
    if (is("dimensions")) {
        Size s;
        // Percentages refer to the parent's size: "50%,0" in a parent 320 wide gives 160 by 0.
        // Zero passes, negative lengths don't.
        if (!value.toSize(s, reader->getParentSize(parent)) || s.width < 0 || s.height < 0) {
            return PropertyResult::BadValue;
        }
        label->setDimensions(s);
        return PropertyResult::Applied;
    }
    if (is("hAlign") || is("horizontalAlignment")) {
        // The words are compared exactly, so "Left" is a BadValue. Both spellings of centre are
        // accepted.
        if (text == "left")
            label->setHorizontalAlignment(TextHAlignment::Left);
        else if (text == "center" || text == "centre")
            label->setHorizontalAlignment(TextHAlignment::Center);
        else if (text == "right")
            label->setHorizontalAlignment(TextHAlignment::Right);
        else
            return PropertyResult::BadValue;
        return PropertyResult::Applied;
    }
    // Same scheme as the horizontal case, with "top" and "bottom" as the outer words.
    if (is("vAlign") || is("verticalAlignment")) {
        if (text == "top")
            label->setVerticalAlignment(TextVAlignment::Top);
        else if (text == "center" || text == "centre")
            label->setVerticalAlignment(TextVAlignment::Center);
        else if (text == "bottom")
            label->setVerticalAlignment(TextVAlignment::Bottom);
        else
            return PropertyResult::BadValue;
        return PropertyResult::Applied;
    }
    return NodeLoader::parseProperty(node, parent, name, value, reader);
}

}  // namespace ox
