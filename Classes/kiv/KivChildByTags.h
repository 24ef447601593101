#pragma once

#include <initializer_list>

#include "scene/Node.h"

namespace kiv {

// The descendant of `node` reached by the tags, one level further down each, when it has the kind T; null
// when a tag is missing on the way or the node is of another kind.
template <class T = ox::Node>
T* childByTags(ox::Node* node, std::initializer_list<int> tags) {
    for (int tag : tags) {
        if (!node)
            return nullptr;
        node = node->getChildByTag(tag);
    }
    return dynamic_cast<T*>(node);
}

}  // namespace kiv
