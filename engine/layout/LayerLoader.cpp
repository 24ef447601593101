/*
 * Creates plain layers and applies their input settings: three switches, a priority and a mode. It
 * is the middle of the loader chain, since ControlLoader falls back on it and it falls back on
 * NodeLoader.
 */
#include "layout/LayerLoader.h"

#include <cstring>

#include "scene/Layer.h"

namespace ox {

LayerLoader* LayerLoader::loader() {
    auto* l = new LayerLoader();
    l->autorelease();
    return l;
}

Node* LayerLoader::createNode(Node* parent, NodeReader* reader) {
    (void)parent;
    (void)reader;
    return Layer::create();
}

PropertyResult LayerLoader::parseProperty(Node* node, Node* parent, const char* name,
                                          const LayoutValue& value, NodeReader* reader) {
    auto* layer = dynamic_cast<Layer*>(node);
    // A node that isn't a layer skips the input settings and gets only the general node
    // properties.
    if (!layer)
        return NodeLoader::parseProperty(node, parent, name, value, reader);
    auto is = [name](const char* n) { return std::strcmp(name, n) == 0; };

    if (is("touchEnabled") || is("keypadEnabled") || is("swallowsTouches")) {
        bool b = false;
        if (!value.toBool(b))
            return PropertyResult::BadValue;
        if (is("touchEnabled"))
            layer->setTouchEnabled(b);
        else if (is("keypadEnabled"))
            layer->setKeypadEnabled(b);
        else
            layer->setSwallowsTouches(b);
        return PropertyResult::Applied;
    }
    if (is("touchPriority")) {
        int p = 0;
        // Takes whole numbers, negative ones included; "1.5" is refused.
        if (!value.toInt(p))
            return PropertyResult::BadValue;
        layer->setTouchPriority(p);
        return PropertyResult::Applied;
    }
    if (is("touchMode")) {
        // The mode words must match exactly, case included. An unknown word leaves the layer's
        // mode unchanged.
        if (value.getText() == "oneByOne")
            layer->setTouchMode(TouchMode::OneByOne);
        else if (value.getText() == "allAtOnce")
            layer->setTouchMode(TouchMode::AllAtOnce);
        else
            return PropertyResult::BadValue;
        return PropertyResult::Applied;
    }
    return NodeLoader::parseProperty(node, parent, name, value, reader);
}

}  // namespace ox
