#pragma once

#include "layout/LayerLoader.h"

namespace ox {

// Scroll views: view size, container size, direction, bounce and the starting offset. The children a layout
// gives a scroll view go into its container, so they scroll.
class ScrollViewLoader : public LayerLoader {
public:
    static ScrollViewLoader* loader();
    Node* createNode(Node* parent, NodeReader* reader) override;
    PropertyResult parseProperty(Node* node, Node* parent, const char* name, const LayoutValue& value,
                                 NodeReader* reader) override;
    Node* getChildContainer(Node* node) override;
    const char* getKindName() const override { return "ScrollView"; }
};

}  // namespace ox
