#pragma once

#include "Role.h"

class CollectableItem;
class Npc;
class Trigger;
class KivFollowPetLayer;

// The player's figure on the current map. A touch sends it to a tile, a character, a collectable, a gate or
// a big-map object; its per-frame update notices the arrival and starts what the target stands for (the
// character's cutscene, collecting, the map change, the object's popup). One target at a time, tinted grey
// while the hero walks to it. It also points a hint arrow at the story's goal and carries the follow pet.
//
// One hero lives at a time: the world layer makes a new one at every map change and it goes with the map.
class Hero final : public Role {
public:
    // The figure every cutscene ends on.
    static constexpr unsigned kShowHeroId = 101;
    static constexpr const char* kHintLayout = "herohint.kivi";
    // Within this many points of the goal the arrow fades.
    static constexpr float kNearGoalDistance = 200;

    // Role id 0 means the player's own figure, 101.
    static Hero* create(unsigned roleId, float sizeRatio);
    // The live hero, or null.
    static Hero* getInstance();
    ~Hero() override;
    bool init() override;

    // Walks to the tile; with `clearTargets` a pending target (and its grey tint) is dropped. The walk's
    // answer.
    bool walkTo(const ox::Vec2& tile, bool clearTargets);
    void walkToGate(Trigger* trigger);
    // False when the map no longer holds the item; else the walk's answer to the spot beside it.
    bool collectItem(CollectableItem* item);
    bool talkToNpc(Npc* npc);
    // Only for an object whose view is shown.
    bool walkToBigMapItem(ox::Node* layer);

    // The spot beside a target point of that half width, in map pixels: on its left (or right), else one of
    // four shifts of 64 points, else the other side when asked, else the point itself.
    ox::Vec2 getNearPositionLeft(const ox::Vec2& point, float halfWidth, bool tryOtherSide) const;
    ox::Vec2 getNearPositionRight(const ox::Vec2& point, float halfWidth, bool tryOtherSide) const;
    ox::Vec2 getNearPositionCenter(const ox::Vec2& point) const { return point; }
    bool positionWalkable(const ox::Vec2& point) const;

    // Drops every target, giving each one still on the map its own colour back.
    void ClearTarget();
    // Collecting the target item: it turns white, the hero faces it and squats, the collecting bar starts.
    void doCollection();
    // Drops the target item, white again.
    void stopCollection();

    unsigned getShowHeroId() const { return kShowHeroId; }
    unsigned getDefaultHeroId() const { return m_defaultHeroId; }
    unsigned getCurrentShownHeroId() const { return m_showHeroId; }
    // The figure of the hero model's role, of the kind the shown id's row names.
    void updateArmature();
    // A cutscene starts on the level's own figure; the next update shows 101 again.
    void setDefaultHeroId();
    // On maps that shrink far roles: the figure, shadow and follow pet take the map's size at the hero's
    // feet, and the walking speed follows.
    void updateSize();
    void showHint(bool show);
    ox::Node* getHintNode() const { return m_hint; }
    bool isNearGoal() const { return m_nearGoal; }
    ox::Node* getBigMapItemLayer() const { return m_bigMapItem; }
    KivFollowPetLayer* getFollowPetLayer() const { return m_followPet; }
    Npc* getNpcTarget() const { return m_npcTarget; }
    CollectableItem* getCollectableTarget() const { return m_collectableTarget; }
    Trigger* getGateTarget() const { return m_gateTarget; }

    // Once a frame, from the world layer: the hint, z-order, size, arrivals and the ground effect.
    void update();
    using ox::Node::update;

private:
    Hero(unsigned roleId, float sizeRatio);

    // The side spot on the left (side -1) or the right (1).
    ox::Vec2 nearPosition(const ox::Vec2& point, float halfWidth, float side, bool tryOtherSide) const;
    // Faces the point: mirrored (to the right) when the hero stands left of it or level with it.
    void faceTo(const ox::Vec2& point);
    bool walkBeside(const ox::Vec2& target, float halfWidth);
    void updateHint();
    void arriveAtNpc();
    void arriveAtCollectable();
    // False when the frame's update must end (a locked gate).
    bool arriveAtGate();
    void arriveAtBigMapItem();
    bool isOnMap(const Trigger* gate) const;
    bool isOnMap(const ox::Node* bigMapItem) const;

    unsigned m_defaultHeroId = 0;
    unsigned m_showHeroId = 0;
    Npc* m_npcTarget = nullptr;
    CollectableItem* m_collectableTarget = nullptr;
    Trigger* m_gateTarget = nullptr;
    ox::Vec2 m_lastPosition;
    ox::Node* m_hint = nullptr;   // child
    ox::Node* m_arrow = nullptr;  // in the hint
    bool m_nearGoal = false;
    ox::Node* m_bigMapItem = nullptr;
    KivFollowPetLayer* m_followPet = nullptr;  // child
};
