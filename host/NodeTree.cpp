/*
 * These helpers answer questions about a node tree without changing it: visibility is found by
 * climbing the parents, the text dump by descending through the children.
 */
#include "NodeTree.h"

#include <cstdio>

#include "scene/Node.h"

namespace orvix::host {

// The search starts at the node itself. Null comes back for a null node too, which is why isShown
// tests the node first.
const ox::Node* firstHidden(const ox::Node* node) {
    for (const ox::Node* n = node; n; n = n->getParent())
        if (!n->isVisible())
            return n;
    return nullptr;
}

bool isShown(const ox::Node* node) {
    return node && !firstHidden(node);
}

ox::Vec2 worldCentre(const ox::Node* node) {
    // Half the content size is the centre in the node's own space: a 100 by 40 node gives (50, 20)
    // before conversion.
    const ox::Size& s = node->getContentSize();
    return node->convertToWorldSpace(ox::Vec2(s.width / 2, s.height / 2));
}

std::string shortTypeName(const std::string& typeName) {
    // The last "::" counts, so "a::b::C" gives "C".
    size_t colons = typeName.rfind("::");
    return colons == std::string::npos ? typeName : typeName.substr(colons + 2);
}

bool isOfType(const ox::Node* node, const std::string& name) {
    if (!node)
        return false;
    std::string type = node->getTypeName();
    return type == name || shortTypeName(type) == name;
}

std::vector<std::string> dumpNodeTree(const ox::Node* root, int indent) {
    std::vector<std::string> lines;
    if (!root)
        return lines;
    const ox::Vec2& p = root->getPosition();
    const ox::Size& s = root->getContentSize();
    char geometry[160];
    std::snprintf(geometry, sizeof geometry, " tag=%d pos=(%g,%g) size=(%g,%g) ", root->getTag(), p.x, p.y,
                  s.width, s.height);
    lines.push_back(std::string(static_cast<size_t>(indent) * 2, ' ') + root->getTypeName() + " name=\"" +
                    root->getName() + "\"" + geometry + (root->isVisible() ? "visible" : "hidden"));
    // Parents come before their children, and siblings keep their child order.
    for (const ox::Node* child : root->getChildren()) {
        std::vector<std::string> sub = dumpNodeTree(child, indent + 1);
        lines.insert(lines.end(), sub.begin(), sub.end());
    }
    return lines;
}

}  // namespace orvix::host
