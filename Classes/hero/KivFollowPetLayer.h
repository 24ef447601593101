#pragma once

#include <string>

#include "kiv/KivScreen.h"

namespace ox {
class Armature;
class ControlButton;
class SkeletonAnimation;
enum class MovementEventType;
}  // namespace ox

class FollowPet;

// The follow pet walking with the hero ("follow_pet.kivi"), a child of the hero: it stands beside the hero,
// trails behind it half a second into a walk (drifting outward and rising or sinking with the hero's course),
// runs round when the hero turns and comes back to its place when the hero stops. Tapping it opens the
// follow-pet icons ring. Its moves are per frame, driven by the hero's update.
class KivFollowPetLayer final : public KivScreen<KivFollowPetLayer> {
public:
    static constexpr int kAnimationTag = 0;
    static constexpr int kNoSide = 4;
    static constexpr float kTurnStep = 6;
    static constexpr float kReturnStep = 3;
    static constexpr float kTrailStep = 2.3f;
    static constexpr float kClimbStep = 3.5f;
    static constexpr float kTrailTick = 0.1f;
    static constexpr float kTrailStart = 3;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The pet at the hero's scale, autoreleased; null when the layout cannot be read. The hero sets its size
    // and adds it.
    static KivFollowPetLayer* layer(float scale);

    void initialize();
    // The hero's bounding-box size: the pet's place beside the hero follows from it.
    void setParentContentSize(const ox::Size& size);
    // Shows the pet that follows now (nothing when none does).
    void resetFollowingPet();
    void loadSpine(const std::string& name);
    void loadAnimation(const std::string& name);
    // The loop flag only counts for a skeleton pet.
    void changeAnimationAction(const std::string& name, bool loop);
    // "idle1" two times in eight, else "idle".
    void randomAnimation();
    // One frame of following; the hero calls it every frame.
    void updateFollowPet(bool heroWalking);
    void resetBtnSelectEnabled(bool enabled);
    ox::Node* getAnimationNode() const { return m_animationNode; }

    void onSelect(ox::Ref* sender, unsigned int controlEvent);

    const FollowPet* getFollowPet() const { return m_pet; }
    ox::Vec2 getHomePosition() const;
    int getSide() const { return m_side; }
    bool isTurning() const { return m_turning; }
    bool isRunning() const { return m_running; }
    bool isReturning() const { return m_returning; }
    // The current movement or skeleton animation, "" without one.
    std::string getAnimationName() const;

private:
    void animationEvent(ox::Armature* armature, ox::MovementEventType type, const std::string& movementId);
    void applyFacing();
    float homeX() const;
    // One step of y toward its home height.
    static float towardHome(float value, float home, float step);
    void trail(ox::Vec2& at);
    void comeBack(ox::Vec2& at);

    ox::Node* m_animationNode = nullptr;
    ox::Node* m_hintNode = nullptr;
    ox::ControlButton* m_btnSelect = nullptr;

    FollowPet* m_pet = nullptr;
    float m_scale = 1;
    ox::Vec2 m_home;  // ox, oy
    int m_side = kNoSide;
    bool m_turning = false;
    bool m_running = false;
    bool m_returning = false;
    bool m_placed = false;
    float m_trailTimer = 0;
    int m_trend = 0;  // 0 level, 1 the hero went down, 2 up
    float m_lastHeroX = 0;
    float m_lastHeroY = 0;
};

class KivFollowPetLayerLoader final : public KivNodeLoader<KivFollowPetLayerLoader, KivFollowPetLayer> {};
