#pragma once

#include <memory>
#include <string>
#include <vector>

#include "armature/ArmatureAnimation.h"
#include "armature/ArmatureData.h"
#include "scene/Node.h"
#include "sprite/SpriteFrame.h"

namespace ox {

// An editor-exported animated figure, made from the data the armature data manager holds. The armature steps
// its animation every frame while it is in the running scene. Its content size is the largest texture of its
// file and its anchor (0.5, 0), so the bounding box stands on the position, centred; the figure's origin is
// that anchor.
//
// It draws the pictures its bones show at the current frame of the movement last played: each bone's pose is
// its own plus the movement's keys around the frame (blended between them), under its parent's, and the
// picture is centred on the bone. A picture that is neither a sprite frame nor an image beside the armature
// file shows as the magenta stand-in (and is reported once).
class Armature final : public Node {
public:
    // Null, with a log line, when no armature file added defines the name or its movements.
    static Armature* create(const std::string& name);
    bool init(const std::string& name);

    ArmatureAnimation* getAnimation() const { return m_animation.get(); }
    const ArmatureData* getArmatureData() const { return m_data.get(); }
    const std::vector<std::string>& getBoneNames() const { return m_data->boneNames; }

    void onEnter() override;
    void update(float dt) override;
    void draw() override;

    // One picture as the current frame places it, in the armature's node space, in drawing order.
    struct Placement {
        std::string bone;
        SpriteFrame* frame = nullptr;
        AffineTransform transform;
    };
    std::vector<Placement> currentPlacements();

private:
    SpriteFrame* displayFrame(size_t bone, int displayIndex);

    std::shared_ptr<const ArmatureData> m_data;
    std::unique_ptr<ArmatureAnimation> m_animation;
    // Per bone, per display: the picture, found on first use.
    std::vector<std::vector<RefPtr<SpriteFrame>>> m_frames;
};

}  // namespace ox
