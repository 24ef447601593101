#pragma once

#include <memory>
#include <string>
#include <vector>

namespace ox {

class SkeletonRig;

struct SkeletonAnimationInfo {
    std::string name;
    float duration = 0;  // seconds: the latest key of any of its timelines
};

// What we keep of a 2D skeleton export (".json") and its texture atlas (".atlas"); docs/animations.md lists
// the keys read. Sizes are in points after the load scale.
class SkeletonData final {
public:
    // Null, with one log line naming the file, when either file is missing or broken.
    static std::shared_ptr<const SkeletonData> load(const std::string& skeletonFile,
                                                    const std::string& atlasFile, float scale);

    const std::string& getSkeletonFile() const { return m_skeletonFile; }
    const std::string& getHash() const { return m_hash; }
    const std::string& getVersion() const { return m_version; }
    float getScale() const { return m_scale; }
    // The setup pose's bounds: lower-left corner relative to the skeleton's origin, and size.
    float getX() const { return m_x; }
    float getY() const { return m_y; }
    float getWidth() const { return m_width; }
    float getHeight() const { return m_height; }
    bool hasBounds() const { return m_hasBounds; }

    const std::vector<std::string>& getBoneNames() const { return m_bones; }
    const std::vector<std::string>& getSlotNames() const { return m_slots; }
    // In file order.
    const std::vector<SkeletonAnimationInfo>& getAnimations() const { return m_animations; }
    // Null when the skeleton has no animation of that name.
    const SkeletonAnimationInfo* findAnimation(const std::string& name) const;
    const std::vector<std::string>& getAtlasPages() const { return m_atlasPages; }
    // The bones, slots, attachments and timelines the skeleton is posed and drawn with.
    const SkeletonRig* getRig() const { return m_rig.get(); }
    // The folder of the atlas file, where its pages are.
    const std::string& getAtlasFolder() const { return m_atlasFolder; }

private:
    std::string m_skeletonFile;
    std::string m_hash;
    std::string m_version;
    float m_scale = 1;
    float m_x = 0, m_y = 0, m_width = 0, m_height = 0;
    bool m_hasBounds = false;
    std::vector<std::string> m_bones;
    std::vector<std::string> m_slots;
    std::vector<SkeletonAnimationInfo> m_animations;
    std::vector<std::string> m_atlasPages;
    std::string m_atlasFolder;
    std::shared_ptr<const SkeletonRig> m_rig;
};

}  // namespace ox
