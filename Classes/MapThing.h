#pragma once

#include <string>

#include "scene/Node.h"

// A decoration of a map: one armature playing one movement forever.
class MapThing final : public ox::Node {
public:
    // `name` is the armature file and the movement joined by "." ("tree_01.idle"): it loads
    // "armature/<file>.ExportJson" and plays the movement of the figure <file>. Null (and a log line) for a
    // name without both parts or an armature that cannot be made.
    static MapThing* create(const std::string& name);
    bool init(const std::string& name);
};
