#pragma once

#include <string>

#include "skill/SkillAtom.h"

// Moves the fighter named by "RelativeRoleStart" to the one named by "RelativeRoleEnd" in "MoveTime"
// seconds (0.4 by default), easing in at rate 3: to the end fighter's original place, stopping short of it
// by both fighters' half hit-box widths on the mover's side, or, with "AllAttack" 1, to the battle's
// all-attack spot. A fighter moved to itself goes home. On the way its figure takes the end fighter's scale
// (facing its own way), and when the atom times out it takes the end fighter's original z-order. Its
// presentation lasts while the mover has running actions.
class SkillAtomMoveRole final : public SkillAtom {
public:
    static constexpr float kDefaultMoveTime = 0.4f;
    static constexpr float kEaseRate = 3;

    bool isTimeout() override;
    bool onCheckPresentationEnd() override;
    void onParseProperties(const SkillAtomProperties& properties) override;
    void onStart() override;

private:
    std::string m_start;
    std::string m_end;
    float m_moveTime = kDefaultMoveTime;
    bool m_allAttack = false;
    FightingRole* m_mover = nullptr;
    FightingRole* m_destination = nullptr;
    bool m_zOrderTaken = false;
};
