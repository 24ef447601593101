#pragma once

#include "layout/LayerLoader.h"

namespace ox {

// Layers filled with one colour; the fill is the node's colour and opacity.
class LayerColorLoader : public LayerLoader {
public:
    static LayerColorLoader* loader();
    Node* createNode(Node* parent, NodeReader* reader) override;
    const char* getKindName() const override { return "LayerColor"; }
};

}  // namespace ox
