#pragma once

#include <string>

#include "skill/SkillAtom.h"

namespace ox {
class FiniteTimeAction;
}

class FightingRole;

// A flying effect: the armature of "AnimationName" ("file.movement") plays at the place of the fighter named
// by "ReferenceRoleCardStart", beside it on the battle field, flies in "MoveTime" seconds (0.5 by default)
// to the one named by "ReferenceRoleCardEnd" and fades out at once, while it takes the end fighter's size.
// Its presentation ends at once. "StartOffsetX" and "StartOffsetY" are read and have no effect.
class SkillAtomMovableAnimation final : public SkillAtom {
public:
    static constexpr float kDefaultMoveTime = 0.5f;

    void onParseProperties(const SkillAtomProperties& properties) override;
    void onStart() override;

    // The growth the flying effects share: over the end fighter's x scale in seconds to its y scale (both
    // without sign).
    static ox::FiniteTimeAction* createGrowth(const FightingRole* end);

private:
    std::string m_animation;
    std::string m_start;
    std::string m_end;
    float m_moveTime = kDefaultMoveTime;
    float m_startOffsetX = 0;
    float m_startOffsetY = 0;
};
