#pragma once

#include <string>

#include "skill/SkillAtom.h"

class FightingRole;

// The fighter named by "RelativeRole" plays "AnimationName"; its presentation lasts while that is its current
// animation. A fallen fighter keeps lying as it fell.
class SkillAtomRoleAnimation final : public SkillAtom {
public:
    bool onCheckPresentationEnd() override;
    void onParseProperties(const SkillAtomProperties& properties) override;
    void onStart() override;

private:
    std::string m_target;
    std::string m_animation;
    FightingRole* m_role = nullptr;
};
