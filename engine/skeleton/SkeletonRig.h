#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/JsonFields.h"
#include "base/Types.h"

namespace ox {

// What a render backend needs of a 2D skeleton: its bones' setup pose, its slots and their region attachments
// (the default skin), the bone and attachment timelines of its animations, and the regions of its atlas. It
// poses the skeleton at the times of its tracks; docs/animations.md lists the keys read. Lengths are in
// points after the load scale.
class SkeletonRig final {
public:
    // A picture of the atlas: its page, its rectangle there (as shown; stored a quarter turn clockwise when
    // rotated), and where the kept part sits in the untrimmed picture.
    struct Region {
        std::string page;
        Rect rect;
        bool rotated = false;
        Vec2 offset;  // centre of the kept part from the centre of the original, y up
        Size original;
    };
    // One region attachment as posed: the box of `size` centred on the origin of `transform`'s space, which
    // maps into skeleton space (origin the skeleton's, y up).
    struct Placement {
        std::string slot;
        std::string region;
        AffineTransform transform;
        Size size;
    };

    // Reads the pose part of a skeleton file and the atlas text; throws json::FileFault for a wrongly typed
    // value or a bone whose parent comes nowhere before it.
    static std::shared_ptr<const SkeletonRig> read(const json::Json& root, const std::string& atlasText,
                                                   float scale);

    // The attachments shown with the animations (name, seconds into it) applied in track order, in drawing
    // order. Unknown animation names are skipped.
    std::vector<Placement> pose(const std::vector<std::pair<std::string, float>>& tracks) const;
    // Null for a name the atlas lacks.
    const Region* region(const std::string& name) const;
    size_t boneCount() const { return m_bones.size(); }

private:
    struct BonePose {
        float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    };
    struct Bone {
        std::string name;
        int parent = -1;
        BonePose setup;
    };
    struct Attachment {
        std::string region;
        float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    };
    struct Slot {
        std::string name;
        int bone = 0;
        std::string attachment;  // shown in the setup pose; empty for none
        std::map<std::string, Attachment> attachments;
    };
    // Keys of one value (or pair of values) of one timeline: times rising.
    struct Key {
        float time = 0;
        float a = 0, b = 0;
        bool stepped = false;
    };
    struct BoneTimelines {
        int bone = 0;
        std::vector<Key> rotate, translate, scale;
    };
    struct AttachmentKey {
        float time = 0;
        std::string name;  // empty: nothing shown
    };
    struct Animation {
        std::vector<BoneTimelines> bones;
        std::map<int, std::vector<AttachmentKey>> attachments;  // by slot
    };

    static void readAtlas(const std::string& text, std::map<std::string, Region>& regions);

    std::vector<Bone> m_bones;
    std::vector<Slot> m_slots;
    std::map<std::string, Animation> m_animations;
    std::map<std::string, Region> m_regions;
};

}  // namespace ox
