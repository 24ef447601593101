#pragma once

#include <memory>
#include <string>
#include <vector>

#include "armature/ArmatureAnimation.h"
#include "armature/ArmatureData.h"
#include "scene/Node.h"

namespace ox {

// An editor-exported animated figure, made from the data the armature data manager holds. Bones are known by
// name only; nothing is drawn but the node itself. The armature steps its animation every frame while it is
// in the running scene. Its content size is the largest texture of its file and its anchor (0.5, 0), so the
// bounding box stands on the position, centred.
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

private:
    std::shared_ptr<const ArmatureData> m_data;
    std::unique_ptr<ArmatureAnimation> m_animation;
};

}  // namespace ox
