#pragma once

#include "layout/LayerLoader.h"

namespace ox {

// Controls: a layer that fires control events; adds enabled, selected and highlighted.
class ControlLoader : public LayerLoader {
public:
    static ControlLoader* loader();
    Node* createNode(Node* parent, NodeReader* reader) override;
    PropertyResult parseProperty(Node* node, Node* parent, const char* name, const LayoutValue& value,
                                 NodeReader* reader) override;
    const char* getKindName() const override { return "Control"; }
};

}  // namespace ox
