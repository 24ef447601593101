#pragma once

#include "base/Ref.h"
#include "layout/LayoutValue.h"

namespace ox {

class Node;
class NodeReader;

// What a loader did with one property.
enum class PropertyResult {
    Applied,
    Unknown,   // not a property of this kind; the reader passes it on, and logs it when nobody takes it
    BadValue,  // a property of this kind whose text has the wrong shape; the reader logs it
};

// Builds the nodes of one kind (or one custom class) from a layout and applies their properties. The game's
// loaders subclass one of the base kinds, override `createNode` to make their class, and may override
// `onHandlePropType` to take properties of their own. Loaders are reference counted; the loader library keeps
// the registered ones.
class NodeLoader : public Ref {
public:
    NodeLoader() = default;
    // A new plain-node loader, autoreleased.
    static NodeLoader* loader();

    // Makes the node of one layout element, autoreleased; null when it cannot be made.
    virtual Node* createNode(Node* parent, NodeReader* reader);

    // Sees every property of the loader's nodes first: the attributes, the <prop> children and the <custom>
    // children. The default takes none (Unknown), so the kind's standard properties and then the document
    // root's custom-property hook get them.
    virtual PropertyResult onHandlePropType(Node* node, Node* parent, const char* name,
                                            const LayoutValue& value, NodeReader* reader);

    // The standard properties of the kind. Each base kind takes its own and passes the rest to its own base;
    // the plain-node loader takes the properties every node has.
    virtual PropertyResult parseProperty(Node* node, Node* parent, const char* name, const LayoutValue& value,
                                         NodeReader* reader);

    // The node that the layout's children of `node` are built against and added to: the node itself, except
    // for kinds whose children live elsewhere (a scroll view's container).
    virtual Node* getChildContainer(Node* node);

    // The engine kind of the nodes ("Node", "Layer", "Sprite", ...), for logs.
    virtual const char* getKindName() const { return "Node"; }
};

}  // namespace ox
