#pragma once

#include "Role.h"

// A monster on a map: a role that carries the encounter it stands for (its index among the map's monster
// teams, the cutscenes before and after the battle and the story step the after-battle cutscene needs) and
// whether it walks up to the hero when met. The map loader sets these; the world layer's hand-over reads
// them.
class Monster final : public Role {
public:
    // Monsters walk at half the walking speed.
    static constexpr float kMoveSpeedRatio = 0.5f;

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

    // The map layer's per-frame call. Monsters do not wander yet: they stand where the map put them.
    void updateInner(float dt);

private:
    Monster(unsigned roleId, float sizeRatio);

    int m_indexInMap = 0;
    unsigned m_preCutscenesId = 0;
    unsigned m_postCutscenesId = 0;
    unsigned m_postNeedStoryId = 0;
    ox::Vec2 m_homePosition;
    bool m_movable = true;
};
