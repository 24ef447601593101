/*
 * Creates plain controls and applies their three state switches, leaving other names to
 * LayerLoader. ControlButtonLoader falls back on this parser, so the switches work for buttons
 * too.
 */
#include "layout/ControlLoader.h"

#include <cstring>

#include "controls/Control.h"

namespace ox {

ControlLoader* ControlLoader::loader() {
    auto* l = new ControlLoader();
    l->autorelease();
    return l;
}

Node* ControlLoader::createNode(Node* parent, NodeReader* reader) {
    (void)parent;
    (void)reader;
    return Control::create();
}

PropertyResult ControlLoader::parseProperty(Node* node, Node* parent, const char* name,
                                            const LayoutValue& value, NodeReader* reader) {
    auto* control = dynamic_cast<Control*>(node);
    // The cast guards the setters below: a node that isn't a control gets only the layer and node
    // properties.
    if (!control)
        return LayerLoader::parseProperty(node, parent, name, value, reader);
    auto is = [name](const char* n) { return std::strcmp(name, n) == 0; };

    if (is("enabled") || is("selected") || is("highlighted")) {
        bool b = false;
        // Converted before a setter is chosen, so bad text leaves the control unchanged.
        if (!value.toBool(b))
            return PropertyResult::BadValue;
        if (is("enabled"))
            control->setEnabled(b);
        else if (is("selected"))
            control->setSelected(b);
        else
            control->setHighlighted(b);
        return PropertyResult::Applied;
    }
    return LayerLoader::parseProperty(node, parent, name, value, reader);
}

}  // namespace ox
