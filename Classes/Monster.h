#pragma once

#include "Role.h"

// A monster on a map: a role that carries the encounter it stands for (its index among the map's monster
// teams, the cutscenes before and after the battle and the story step the after-battle cutscene needs) and
// whether it moves at all: a movable monster wanders about its home and walks up to the hero when met. The
// map loader sets these; the world layer's hand-over reads them.
class Monster final : public Role {
public:
    // Monsters walk at half the walking speed.
    static constexpr float kMoveSpeedRatio = 0.5f;
    // A wander target is the home or this many points from it along one axis.
    static constexpr float kWanderReach = 64;
    // Seconds between walks: this, plus up to kWanderIntervalSpread more.
    static constexpr float kWanderIntervalBase = 3;
    static constexpr float kWanderIntervalSpread = 2;

    // The figure of the role row; null only when the node cannot be made.
    static Monster* create(unsigned roleId, float sizeRatio);

    // Entering the scene while its home is still (0, 0), it takes its position as its home; and it walks at
    // half speed.
    void onEnter() override;

    void setMonsterIndexInMap(int index) { m_indexInMap = index; }
    int getMonsterIndexInMap() const { return m_indexInMap; }
    void setPreCutscenesId(unsigned id) { m_preCutscenesId = id; }
    unsigned getPreCutscenesId() const { return m_preCutscenesId; }
    void setPostCutscenesId(unsigned id) { m_postCutscenesId = id; }
    unsigned getPostCutscenesId() const { return m_postCutscenesId; }
    void setPostNeedStoryId(unsigned id) { m_postNeedStoryId = id; }
    unsigned getPostNeedStoryId() const { return m_postNeedStoryId; }
    void setMovable(bool movable) { m_movable = movable; }
    bool getMovable() const { return m_movable; }
    // Where the map placed it (its position until it has entered the scene): the map state remembers a
    // beaten monster by it.
    ox::Vec2 getOriginalPosition() const {
        return m_homePosition == ox::Vec2() ? getPosition() : m_homePosition;
    }

    // The map layer's per-frame call, for a movable monster: the ground effect, the z-order of its row while
    // it walks, and once it has stood for its interval a walk to its home or a point 64 points from it. A walk
    // that cannot start is tried again, with a new pick, on the next frame.
    void updateInner(float dt);
    float getWanderInterval() const { return m_wanderInterval; }
    float getWanderElapsed() const { return m_wanderElapsed; }

private:
    Monster(unsigned roleId, float sizeRatio);
    // 3 to 5 seconds.
    static float drawWanderInterval();

    int m_indexInMap = 0;
    unsigned m_preCutscenesId = 0;
    unsigned m_postCutscenesId = 0;
    unsigned m_postNeedStoryId = 0;
    float m_wanderElapsed = 0;
    ox::Vec2 m_homePosition;
    ox::Vec2 m_lastPosition;
    float m_wanderInterval = 0;
    bool m_movable = true;
};
