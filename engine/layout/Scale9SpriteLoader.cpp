/*
 * Builds Scale9Sprite nodes for a layout: createNode() makes an empty sprite and parseProperty()
 * then fills it one property at a time. Values are parsed into a local first, so a bad size or
 * inset leaves the sprite as it was, while a missing picture still changes it. Other names, and
 * nodes of another type, go on to NodeLoader.
 */
#include "layout/Scale9SpriteLoader.h"

#include <cstring>

#include "layout/NodeReader.h"
#include "sprite/Scale9Sprite.h"
#include "sprite/SpriteFrameCache.h"

namespace ox {

Scale9SpriteLoader* Scale9SpriteLoader::loader() {
    auto* l = new Scale9SpriteLoader();
    l->autorelease();
    return l;
}

Node* Scale9SpriteLoader::createNode(Node* parent, NodeReader* reader) {
    (void)parent;
    (void)reader;
    return Scale9Sprite::create();
}

PropertyResult Scale9SpriteLoader::parseProperty(Node* node, Node* parent, const char* name,
                                                 const LayoutValue& value, NodeReader* reader) {
    auto* sprite = dynamic_cast<Scale9Sprite*>(node);
    if (!sprite)
        return NodeLoader::parseProperty(node, parent, name, value, reader);
    auto is = [name](const char* n) { return std::strcmp(name, n) == 0; };

    if (is("frame") || is("file")) {
        // The lookup gives null without logging, so the BadValue returned below is what gets the
        // missing picture reported.
        SpriteFrame* frame = reader->findSpriteFrame(value.getText());
        // A missing picture shows as the stand-in, stretched like the picture would be.
        SpriteFrame* shown = frame ? frame : SpriteFrameCache::getInstance()->standInFrame();
        // A sprite made empty has no size yet: it takes the picture's, unless the layout gives one.
        bool sized = sprite->getPreferredSize().width > 0 || sprite->getPreferredSize().height > 0;
        sprite->setSpriteFrame(shown);
        // With a preferredSize of 200x50, either order of the two properties ends at 200x50. One
        // side above zero is enough to count as sized.
        if (!sized)
            sprite->setPreferredSize(sprite->getOriginalSize());
        return frame ? PropertyResult::Applied : PropertyResult::BadValue;
    }
    if (is("capInsets")) {
        Rect r;
        if (!value.toRect(r))
            return PropertyResult::BadValue;
        sprite->setCapInsets(r);
        return PropertyResult::Applied;
    }
    if (is("insetLeft") || is("insetTop") || is("insetRight") || is("insetBottom")) {
        float f = 0;
        if (!value.toFloat(f) || f < 0)
            return PropertyResult::BadValue;
        if (is("insetLeft"))
            sprite->setInsetLeft(f);
        else if (is("insetTop"))
            sprite->setInsetTop(f);
        else if (is("insetRight"))
            sprite->setInsetRight(f);
        else
            sprite->setInsetBottom(f);
        return PropertyResult::Applied;
    }
    if (is("preferredSize")) {
        Size s;
        // Percentages refer to the parent's content size, or to the document's parent size for the
        // root.
        if (!value.toSize(s, reader->getParentSize(parent)))
            return PropertyResult::BadValue;
        sprite->setPreferredSize(s);
        return PropertyResult::Applied;
    }
    return NodeLoader::parseProperty(node, parent, name, value, reader);
}

}  // namespace ox
