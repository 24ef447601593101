#pragma once

#include <string>
#include <vector>

#include "base/Types.h"

namespace ox {

// What we keep of an editor-exported armature file (".ExportJson"); docs/animations.md lists the keys read.

// Where a bone stands relative to its parent: position, scale and skew in radians (equal skews turn it
// counter-clockwise by that angle).
struct BonePose {
    float x = 0, y = 0;
    float scaleX = 1, scaleY = 1;
    float skewX = 0, skewY = 0;
};

// A key of one bone in a movement: the pose added to the bone's own (positions and skews added, scales
// multiplied), the picture shown from this key on (-1 none; unset keeps the bone's own) and its drawing
// order.
struct BoneKeyData {
    int frameIndex = 0;
    BonePose offset;
    bool hasDisplayIndex = false;
    int displayIndex = 0;
    int z = 0;
    // Blends towards the next key; false holds this key until the next.
    bool tween = true;
};

struct MovementBoneData {
    std::string name;
    std::vector<BoneKeyData> keys;  // by frame
};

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
    std::vector<MovementBoneData> bones;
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

// One bone: its parent (empty for a root), its own pose, its drawing order and the pictures it can show
// (sprite frame names or image files beside the armature file), the one shown first.
struct BoneData {
    std::string name;
    std::string parent;
    BonePose pose;
    int z = 0;
    int displayIndex = 0;
    std::vector<std::string> displays;
};

struct ArmatureData {
    std::string name;
    std::vector<std::string> boneNames;
    std::vector<BoneData> bones;  // parents before their children as the file lists them
    // The folder of the file, for pictures named relative to it.
    std::string folder;
    // Stand-in for the bounds of the displays: the largest texture of the file.
    Size contentSize;
};

}  // namespace ox
