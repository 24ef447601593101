#pragma once

#include <string>

#include "skill/SkillAtom.h"

namespace ox {
class Armature;
}

// An effect on the fighter named by "RelativeRole": the armature of "EffectName" ("file.movement") plays its
// movement on the fighter, at the fighter's size; with "SockBlood" "1" only when the fighter's hit has not
// failed. Its presentation lasts while the movement plays.
class SkillAtomRoleEffect final : public SkillAtom {
public:
    bool onCheckPresentationEnd() override;
    void onParseProperties(const SkillAtomProperties& properties) override;
    void onStart() override;

private:
    std::string m_target;
    std::string m_effect;
    bool m_onlyAfterAHit = false;
    ox::Armature* m_armature = nullptr;  // kept by the base
};
