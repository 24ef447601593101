#pragma once

#include <string>

#include "skill/SkillAtom.h"

namespace ox {
class Armature;
}

// The common skill armature "SkillCommon" playing "test" on the fighter named by "ReferenceRoleCard"; its
// presentation lasts while the movement plays. "AnimationName", "OffsetX" and "OffsetY" are read and have
// no effect.
class SkillAtomAnimation final : public SkillAtom {
public:
    bool onCheckPresentationEnd() override;
    void onParseProperties(const SkillAtomProperties& properties) override;
    void onStart() override;

private:
    std::string m_target;
    std::string m_animation;
    float m_offsetX = 0;
    float m_offsetY = 0;
    ox::Armature* m_armature = nullptr;  // kept by the base
};
