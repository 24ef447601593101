#pragma once

#include "layout/ControlLoader.h"

namespace ox {

// Buttons: titles, title colours, fonts and backgrounds per state, preferred size and press feedback. A
// per-state property is its base name for the normal state, or the base name followed by "Highlighted",
// "Disabled" or "Selected" ("title", "titleHighlighted", "background", "backgroundDisabled").
class ControlButtonLoader : public ControlLoader {
public:
    static ControlButtonLoader* loader();
    Node* createNode(Node* parent, NodeReader* reader) override;
    PropertyResult parseProperty(Node* node, Node* parent, const char* name, const LayoutValue& value,
                                 NodeReader* reader) override;
    const char* getKindName() const override { return "ControlButton"; }
};

}  // namespace ox
