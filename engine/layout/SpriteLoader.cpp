#include "layout/SpriteLoader.h"

#include <cstring>

#include "layout/NodeReader.h"
#include "sprite/Sprite.h"
#include "sprite/SpriteFrame.h"
#include "sprite/SpriteFrameCache.h"

namespace ox {

SpriteLoader* SpriteLoader::loader() {
    auto* l = new SpriteLoader();
    l->autorelease();
    return l;
}

Node* SpriteLoader::createNode(Node* parent, NodeReader* reader) {
    (void)parent;
    (void)reader;
    return Sprite::create();
}

PropertyResult SpriteLoader::parseProperty(Node* node, Node* parent, const char* name,
                                           const LayoutValue& value, NodeReader* reader) {
    auto* sprite = dynamic_cast<Sprite*>(node);
    if (!sprite)
        return NodeLoader::parseProperty(node, parent, name, value, reader);
    auto is = [name](const char* n) { return std::strcmp(name, n) == 0; };

    // A file is shown whole, as a frame of the whole image is; both come through the frame lookup.
    if (is("frame") || is("file")) {
        SpriteFrame* frame = reader->findSpriteFrame(value.getText());
        if (!frame) {
            // The hole shows on screen as well as in the log.
            sprite->setDisplayFrame(SpriteFrameCache::getInstance()->standInFrame());
            return PropertyResult::BadValue;
        }
        sprite->setDisplayFrame(frame);
        return PropertyResult::Applied;
    }
    if (is("flipX") || is("flipY")) {
        bool b = false;
        if (!value.toBool(b))
            return PropertyResult::BadValue;
        if (is("flipX"))
            sprite->setFlipX(b);
        else
            sprite->setFlipY(b);
        return PropertyResult::Applied;
    }
    return NodeLoader::parseProperty(node, parent, name, value, reader);
}

}  // namespace ox
