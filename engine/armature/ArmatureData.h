#pragma once

#include <string>
#include <vector>

#include "base/Types.h"

namespace ox {

// What we keep of an editor-exported armature file (".ExportJson"); docs/animations.md lists the keys read.

// A named event keyed on one frame of a movement.
struct FrameEventData {
    int frameIndex = 0;
    std::string name;
};

struct MovementData {
    std::string name;
    int duration = 0;  // frames
    bool loop = true;
    int durationTo =
        0;            // blend frames from the previous pose; bones are not modelled, so it takes no time here
    float scale = 1;  // the movement's own speed factor
    std::vector<FrameEventData> frameEvents;  // by frame
};

// The movements of one armature, in file order.
struct AnimationData {
    std::string name;
    float frameRate = 60;
    std::vector<MovementData> movements;

    // Null when there is no movement of that name.
    const MovementData* getMovement(const std::string& movementName) const {
        for (const auto& m : movements)
            if (m.name == movementName)
                return &m;
        return nullptr;
    }
};

struct ArmatureData {
    std::string name;
    std::vector<std::string> boneNames;
    // Stand-in for the bounds of the displays: the largest texture of the file.
    Size contentSize;
};

}  // namespace ox
