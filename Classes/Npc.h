#pragma once

#include <string>

#include "Role.h"
#include "StoryIdController.h"

// A character on a map: a role shown by its story flags, with a story hint over its head, an optional
// function icon, and the fight it may offer (its monster type id). The map loader sets its properties; a
// dummy has no shadow and does not turn to the hero; an unclickable one is never hit. With a patrol point it
// walks between its home and that spawn point, resting 5 s at each end; a character with a duel record shows
// its talk marker while the hero is near, outside the common story levels.
class Npc final : public Role, public StoryIdController {
public:
    static constexpr const char* kStoryHintLayout = "npc_story_hint.kivi";
    static constexpr float kPatrolRestSeconds = 5;
    // The talk marker shows within this many tile widths of the hero.
    static constexpr float kTalkDistanceTiles = 6;
    static constexpr float kTalkFadeSeconds = 1.0f;
    static constexpr float kTalkHideDelay = 1.5f;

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
    // Which of several copies of one character a cutscene made (its "InstanceId"); 0 for the map's own.
    void setInstanceId(int instanceId) { m_instanceId = instanceId; }
    int getInstanceId() const { return m_instanceId; }
    void setPatrolPoint(unsigned spawnId) { m_patrolPoint = spawnId; }
    unsigned getPatrolPoint() const { return m_patrolPoint; }
    void setMonsterTypeId(unsigned id) { m_monsterTypeId = id; }
    unsigned getMonsterTypeId() const { return m_monsterTypeId; }
    ox::Vec2 getOriginalPosition() const {
        return m_homePosition == ox::Vec2() ? getPosition() : m_homePosition;
    }

    // The talk marker: shown near the hero while a duel with the character is on offer, faded out once the
    // hero has gone beyond six tile widths.
    void showTalkDialog();
    void TalkDialogRemove();
    bool isTalkDialogShown() const { return m_talkShown; }
    // The talk marker, then the walk between home and the patrol point after each rest.
    void updatePatrol(float dt);
    float getPatrolElapsed() const { return m_patrolElapsed; }

    // The map layer's per-frame call: the patrol, the z-order of the character's row once it moved, and
    // the ground effect.
    void updateInner(float dt);

private:
    Npc(unsigned roleId, float sizeRatio);

    unsigned m_patrolPoint = 0;
    int m_instanceId = 0;
    bool m_dummy = false;
    bool m_clickable = true;
    ox::Node* m_storyHint = nullptr;  // child
    ox::Vec2 m_homePosition;
    ox::Vec2 m_lastPosition;
    float m_patrolElapsed = 0;
    unsigned m_monsterTypeId = 0;
    bool m_talkShown = false;
};
