#pragma once

#include <string>

#include "skill/SkillAtom.h"

// The fighter named by "RelativeRole" is healed by the skill's value in percent of its max HP. A fallen
// fighter is not: only a revive brings it back. "HpRatio" is read and has no effect.
class SkillAtomAddHp final : public SkillAtom {
public:
    void onParseProperties(const SkillAtomProperties& properties) override;
    void onStart() override;

private:
    std::string m_target;
    int m_hpRatio = 0;
};
