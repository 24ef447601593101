#pragma once

#include <string>
#include <vector>

#include "RoleDb.h"
#include "scene/Node.h"

namespace ox {
class Armature;
class SkeletonAnimation;
class Sprite;
}  // namespace ox

class MapLayer;
class Walk;

// How a role's figure is made ("armature_type" of its row).
enum ArmatureType {
    ArmatureTypeArmature = 0,  // "armature/<name>.ExportJson", armature <name>
    ArmatureTypeSkeleton = 1,  // "spine/<name>.json" with "spine/<name>.atlas"
};

// The common animations with their facing. An unmirrored figure faces left.
enum RoleCommonAnimationType {
    RoleAnimationIdle = 0,
    RoleAnimationIdleMirrored = 1,
    RoleAnimationRun = 2,
    RoleAnimationRunMirrored = 3,
};

// Base of every character standing on a tile map (the hero, characters, monsters): its look (an armature or
// a skeleton inside a holder that mirrors it, a shadow, an expression bubble, a ground effect and a talk
// marker), its hit box, its facing, its walker and its walking sound. A role must stand in a map's dynamic
// layer for its walking operations to find the map; off a map they refuse.
class Role : public ox::Node {
public:
    // The player's own figure: only it plays the walking sound.
    static constexpr unsigned kHeroRoleId = 101;
    // Seconds per point: walking, running.
    static constexpr float kWalkSpeed = 0.004f;
    static constexpr float kRunSpeed = 0.002f;

    Role(unsigned roleId, float sizeRatio);
    ~Role() override;
    // Makes the walker and the look; a role id without a row is logged and gets an empty figure.
    bool init() override;

    // Whether the point (in the role's parent space) lies in the hit box.
    virtual bool hitTest(const ox::Vec2& point);

    // --- look
    // Replaces the figure: an armature (type 0) or a skeleton (type 1), scaled by the size ratio, then idle.
    // A figure that cannot be made leaves the role without one (logged).
    void setArmature(const std::string& name, int type);
    // An armature plays the movement; a skeleton sets track 0 to it, looped unless it is "die".
    void runAnimation(const char* name);
    void runIdleAnimation();
    // "idle" or "run" with the facing; an animation already playing is not restarted, only mirrored again.
    void runAnimation(int type);
    void showFace(const char* name);
    void hideFace();
    void setArmatureColor(const ox::Color3B& color);
    // Stores the colour and tints the armature (a skeleton keeps its own).
    void setDefaultColor(const ox::Color3B& color);
    const ox::Color3B& getDefaultColor() const { return m_defaultColor; }
    void setUseAABB(bool use) { m_useAABB = use; }
    bool isUseAABB() const { return m_useAABB; }
    // The hit box in the parent's space. With the row's AABB flag, a skeleton, or no figure: the row's half
    // box anchored at the feet; otherwise the armature's own box, its origin scaled by the size ratio and
    // offset by the position, its size scaled by the size ratio.
    ox::Rect getBoundingBoxRect() const;
    ox::Size getBoundingBoxSize() const { return getBoundingBoxRect().size; }
    // The horizontal scale of the holder: 1 or -1.
    float getAnimationNodeScaleX() const;

    // --- row
    unsigned getId() const { return m_roleId; }
    const RoleDbInfo& getRoleDbInfo() const { return m_row; }
    const char* getIcon() const { return m_row.bigIcon; }
    // The row's name (the node keeps its own name; Node::getName gives that).
    const char* getName() const { return m_row.name; }
    float getSizeRatio() const { return m_sizeRatio; }

    // --- walking, on tile coordinates
    void setMoveSpeedRatio(float ratio) { m_moveSpeedRatio = ratio; }
    float getMoveSpeedRatio() const { return m_moveSpeedRatio; }
    void setSizeSpeedFactor(float factor) { m_sizeSpeedFactor = factor; }
    float getSizeSpeedFactor() const { return m_sizeSpeedFactor; }
    // The walker's answer: false when no path could be searched (the walk in progress goes on).
    bool walkTo(const ox::Vec2& tile);
    bool runTo(const ox::Vec2& tile);
    // Runs to stop one tile short of the target.
    bool runNearTo(const ox::Vec2& tile);
    bool isWalking() const;
    // Stops the walker; a role left standing on a blocked tile unblocks it for the rest of the map's life.
    void stopWalk();
    Walk* getWalk() const { return m_walk; }
    // The map layer whose dynamic layer holds the role, or null.
    MapLayer* getMapLayer() const;
    // The tile under the role; (-1, -1) off a map.
    ox::Vec2 getTileCoord() const;

    // --- walking sound: started by the walker for the hero, stopped at the end of a walk or by the world
    void playWalkSound(const std::string& file);
    void updateWalkSound(float dt);
    // A walk of a second or less leaves the sound flag clear, so the next walk starts silent.
    void stopWalkSound();
    void setSoundFlag() { m_soundFlag = true; }
    void addWalkTime(float seconds) { m_walkTime += seconds; }
    float getWalkTime() const { return m_walkTime; }
    bool getSoundFlag() const { return m_soundFlag; }
    bool isPlaySound() const { return m_soundPlaying; }

    // --- ground effect: the armature at the feet shows the area type of the role's tile
    void updateGroundEffect();
    const std::string& getGroundAreaType() const { return m_groundAreaType; }

    // --- parts
    ox::Node* getAnimationNode() const { return m_holder; }
    ox::Armature* getArmature() const { return m_armature; }
    ox::SkeletonAnimation* getSkeleton() const { return m_skeleton; }
    ox::Sprite* getShadow() const { return m_shadow; }
    ox::Armature* getFace() const { return m_face; }
    ox::Armature* getGroundEffect() const { return m_groundEffect; }
    ox::Sprite* getTalkMarker() const { return m_talkMarker; }

    Role(const Role&) = delete;
    Role& operator=(const Role&) = delete;

protected:
    // The look, in its fixed order; called by init().
    void initialize();
    // The figure's own scale (armature or skeleton), e.g. when the hero's size changes.
    void setFigureScale(float scale);
    float m_sizeRatio = 1;

private:
    bool startWalk(const ox::Vec2& tile, float secondsPerPoint, bool near);

    unsigned m_roleId = 0;
    RoleDbInfo m_row;
    ox::Node* m_holder = nullptr;
    ox::Sprite* m_talkMarker = nullptr;
    ox::Armature* m_armature = nullptr;
    ox::SkeletonAnimation* m_skeleton = nullptr;
    ox::Armature* m_face = nullptr;
    ox::Sprite* m_shadow = nullptr;
    ox::Armature* m_groundEffect = nullptr;
    std::string m_groundAreaType;
    bool m_groundEffectKnown = false;
    std::string m_walkSoundFile;
    Walk* m_walk = nullptr;  // retained
    float m_moveSpeedRatio = 1;
    float m_sizeSpeedFactor = 1;
    bool m_useAABB = false;
    ox::Color3B m_defaultColor{255, 255, 255};
    float m_walkTime = 0;
    bool m_soundFlag = true;
    bool m_soundPlaying = false;
};
