#pragma once

#include <string>
#include <vector>

#include "base/Types.h"

namespace ox {
class Node;
}

namespace orvix::host {

// Shown on screen: the node and every parent up to the root are visible.
bool isShown(const ox::Node* node);
// The first hidden node on the way from `node` to the root, or null when it is shown.
const ox::Node* firstHidden(const ox::Node* node);

// The centre of the node's bounding box in world (design) coordinates.
ox::Vec2 worldCentre(const ox::Node* node);

// The class name without namespaces ("ox::Scene" -> "Scene").
std::string shortTypeName(const std::string& typeName);
// True when `name` is the node's class name, with or without its namespaces.
bool isOfType(const ox::Node* node, const std::string& name);

// One line per node, children indented by two spaces under their parent: type, name, tag, position, size and
// visibility.
std::vector<std::string> dumpNodeTree(const ox::Node* root, int indent = 0);

}  // namespace orvix::host
