#pragma once

#include <string>

#include "skill/SkillAtom.h"

// The fighter named by "RelativeRoleCard" is revived with the skill's value in percent of its max HP.
// "HpRatio" is read and has no effect.
class SkillAtomRevive final : public SkillAtom {
public:
    void onParseProperties(const SkillAtomProperties& properties) override;
    void onStart() override;

private:
    std::string m_target;
    int m_hpRatio = 0;
};
