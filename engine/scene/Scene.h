#pragma once

#include "scene/Node.h"

namespace ox {

// The root of a screen on the director's scene stack: design size, origin at the bottom left.
class Scene : public Node {
public:
    Scene();
    static Scene* create();
    bool init() override;
};

}  // namespace ox
