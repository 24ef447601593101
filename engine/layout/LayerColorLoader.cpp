/*
 * Creates colour-filled layers; with no parser of its own, it takes property handling from
 * LayerLoader.
 */
#include "layout/LayerColorLoader.h"

#include "scene/Layer.h"

namespace ox {

LayerColorLoader* LayerColorLoader::loader() {
    auto* l = new LayerColorLoader();
    l->autorelease();
    return l;
}

Node* LayerColorLoader::createNode(Node* parent, NodeReader* reader) {
    (void)parent;
    (void)reader;
    return LayerColor::create();
}

}  // namespace ox
