#pragma once

#include "layout/NodeLoader.h"

namespace ox {

// Layers: the base of most screens, popups and cells. Adds the touch and back-key switches.
class LayerLoader : public NodeLoader {
public:
    static LayerLoader* loader();
    Node* createNode(Node* parent, NodeReader* reader) override;
    PropertyResult parseProperty(Node* node, Node* parent, const char* name, const LayoutValue& value,
                                 NodeReader* reader) override;
    const char* getKindName() const override { return "Layer"; }
};

}  // namespace ox
