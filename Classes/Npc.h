#pragma once

#include <string>

#include "Role.h"
#include "StoryIdController.h"

// A character on a map: a role shown by its story flags, with a story hint over its head, an optional
// function icon, and the fight it may offer (its monster type id). The map loader sets its properties; a
// dummy has no shadow and does not turn to the hero; an unclickable one is never hit.
class Npc final : public Role, public StoryIdController {
public:
    static constexpr const char* kStoryHintLayout = "npc_story_hint.kivi";

    // With its story hint made hidden; null only when the node cannot be made.
    static Npc* create(unsigned roleId, float sizeRatio);
    bool init() override;

    // Entering the scene while its home is still (0, 0), it takes its position as its home.
    void onEnter() override;

    // False while unclickable, else the role's hit box.
    bool hitTest(const ox::Vec2& point) override;

    void setDummyType(bool dummy);
    bool isDummyType() const { return m_dummy; }
    void setClickable(bool clickable) { m_clickable = clickable; }
    bool isClickable() const { return m_clickable; }
    void setStoryHint(bool show);
    bool isStoryHintShown() const;
    ox::Node* getStoryHint() const { return m_storyHint; }
    // A sprite of the image over its head.
    void setFunctionIcon(const std::string& file);
    void setPatrolPoint(unsigned spawnId) { m_patrolPoint = spawnId; }
    unsigned getPatrolPoint() const { return m_patrolPoint; }
    void setMonsterTypeId(unsigned id) { m_monsterTypeId = id; }
    unsigned getMonsterTypeId() const { return m_monsterTypeId; }
    ox::Vec2 getOriginalPosition() const {
        return m_homePosition == ox::Vec2() ? getPosition() : m_homePosition;
    }

    // The map layer's per-frame call. Characters do not patrol yet: they stand where the map put them.
    void updateInner(float dt);

private:
    Npc(unsigned roleId, float sizeRatio);

    unsigned m_patrolPoint = 0;
    bool m_dummy = false;
    bool m_clickable = true;
    ox::Node* m_storyHint = nullptr;  // child
    ox::Vec2 m_homePosition;
    unsigned m_monsterTypeId = 0;
};
