#pragma once

#include <string>

#include "skill/SkillAtom.h"

// The fighter named by "RelativeRoleCard" loses its debuffs; its buffs stay.
class SkillAtomRemoveAllDebuffs final : public SkillAtom {
public:
    void onParseProperties(const SkillAtomProperties& properties) override;
    void onStart() override;

private:
    std::string m_target;
};
