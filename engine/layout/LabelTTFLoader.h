#pragma once

#include "layout/NodeLoader.h"

namespace ox {

// TrueType labels: text, font, size, dimensions and alignments.
class LabelTTFLoader : public NodeLoader {
public:
    static LabelTTFLoader* loader();
    Node* createNode(Node* parent, NodeReader* reader) override;
    PropertyResult parseProperty(Node* node, Node* parent, const char* name, const LayoutValue& value,
                                 NodeReader* reader) override;
    const char* getKindName() const override { return "LabelTTF"; }
};

}  // namespace ox
