#pragma once

namespace ox {

class Node;
class NodeLoader;

// A node that implements this hears from the reader once its own subtree is built and every member below it
// has been bound. The reader's optional global listener hears the same for the document root.
class NodeLoadListener {
public:
    virtual ~NodeLoadListener() = default;
    virtual void onNodeLoaded(Node* node, NodeLoader* loader) = 0;
};

}  // namespace ox
