#pragma once

#include "layout/NodeLoader.h"

namespace ox {

// Nine-slice sprites: the picture ("frame" or "file"), the cap insets and the preferred size.
class Scale9SpriteLoader : public NodeLoader {
public:
    static Scale9SpriteLoader* loader();
    Node* createNode(Node* parent, NodeReader* reader) override;
    PropertyResult parseProperty(Node* node, Node* parent, const char* name, const LayoutValue& value,
                                 NodeReader* reader) override;
    const char* getKindName() const override { return "Scale9Sprite"; }
};

}  // namespace ox
