/*
 * Makes plain nodes and turns property text into calls on their setters. The reader asks
 * createNode for the node, offers a property to onHandlePropType and, when that answers Unknown,
 * hands non-custom ones on to parseProperty. There a chain of name tests picks the parser, and the
 * setter runs only after the text has parsed, so a bad value leaves the node as it was. The loader
 * has no fields of its own, so one instance can serve many nodes.
 */
#include "layout/NodeLoader.h"

#include <cstring>

#include "layout/NodeReader.h"
#include "scene/Node.h"

namespace ox {

NodeLoader* NodeLoader::loader() {
    auto* l = new NodeLoader();
    l->autorelease();
    return l;
}

Node* NodeLoader::createNode(Node* parent, NodeReader* reader) {
    (void)parent;
    (void)reader;
    return Node::create();
}

Node* NodeLoader::getChildContainer(Node* node) {
    return node;
}

PropertyResult NodeLoader::onHandlePropType(Node* node, Node* parent, const char* name,
                                            const LayoutValue& value, NodeReader* reader) {
    (void)node;
    (void)parent;
    (void)name;
    (void)value;
    (void)reader;
    return PropertyResult::Unknown;
}

PropertyResult NodeLoader::parseProperty(Node* node, Node* parent, const char* name, const LayoutValue& value,
                                         NodeReader* reader) {
    auto is = [name](const char* n) { return std::strcmp(name, n) == 0; };
    auto done = [](bool ok) { return ok ? PropertyResult::Applied : PropertyResult::BadValue; };
    // With a reader, a null parent stands for the document root, and the reader supplies the size
    // the document is read for. With a parent of 200 by 100, the position "50%,50%" becomes
    // 100,50.
    Size whole = reader ? reader->getParentSize(parent) : (parent ? parent->getContentSize() : Size());

    if (is("position")) {
        Vec2 p;
        if (!value.toPoint(p, whole))
            return PropertyResult::BadValue;
        node->setPosition(p);
        return PropertyResult::Applied;
    }
    if (is("size")) {
        Size s;
        if (!value.toSize(s, whole))
            return PropertyResult::BadValue;
        node->setContentSize(s);
        return PropertyResult::Applied;
    }
    if (is("anchor")) {
        Vec2 a;
        if (!value.toPoint(a))
            return PropertyResult::BadValue;
        node->setAnchorPoint(a);
        return PropertyResult::Applied;
    }
    if (is("scale")) {
        float sx = 1, sy = 1;
        if (!value.toScale(sx, sy))
            return PropertyResult::BadValue;
        node->setScaleX(sx);
        node->setScaleY(sy);
        return PropertyResult::Applied;
    }
    // These names share one float parse and are told apart again below. A name added to this test
    // but not to the inner ones would end up in setRotation.
    if (is("scaleX") || is("scaleY") || is("rotation")) {
        float f = 0;
        if (!value.toFloat(f))
            return PropertyResult::BadValue;
        if (is("scaleX"))
            node->setScaleX(f);
        else if (is("scaleY"))
            node->setScaleY(f);
        else
            node->setRotation(f);
        return PropertyResult::Applied;
    }
    if (is("visible") || is("ignoreAnchor") || is("cascadeOpacity")) {
        bool b = false;
        if (!value.toBool(b))
            return PropertyResult::BadValue;
        if (is("visible"))
            node->setVisible(b);
        else if (is("ignoreAnchor"))
            node->ignoreAnchorPointForPosition(b);
        else
            node->setCascadeOpacityEnabled(b);
        return PropertyResult::Applied;
    }
    if (is("tag") || is("z")) {
        int i = 0;
        if (!value.toInt(i))
            return PropertyResult::BadValue;
        if (is("tag"))
            node->setTag(i);
        else
            node->setZOrder(i);
        return PropertyResult::Applied;
    }
    if (is("name")) {
        node->setName(value.getText());
        return PropertyResult::Applied;
    }
    if (is("color") || is("colour")) {
        Color3B c;
        if (!value.toColor(c))
            return PropertyResult::BadValue;
        node->setColor(c);
        return PropertyResult::Applied;
    }
    if (is("opacity")) {
        int o = 0;
        // The range is checked before the cast, because uint8_t would wrap: 300 would become 44.
        bool ok = value.toInt(o) && o >= 0 && o <= 255;
        if (ok)
            node->setOpacity(static_cast<uint8_t>(o));
        return done(ok);
    }
    return PropertyResult::Unknown;
}

}  // namespace ox
