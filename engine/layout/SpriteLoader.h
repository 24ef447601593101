#pragma once

#include "layout/NodeLoader.h"

namespace ox {

// Sprites: the picture is a sprite frame ("frame") or a whole image file ("file"), with flips.
class SpriteLoader : public NodeLoader {
public:
    static SpriteLoader* loader();
    Node* createNode(Node* parent, NodeReader* reader) override;
    PropertyResult parseProperty(Node* node, Node* parent, const char* name, const LayoutValue& value,
                                 NodeReader* reader) override;
    const char* getKindName() const override { return "Sprite"; }
};

}  // namespace ox
