#pragma once

#include <string>

#include "skill/SkillAtom.h"

// Life steal: the fighter named by "RelativeRole" gains "AddHp" HP unless its hit has failed (its
// damage-failed mark of this skill). A fallen fighter gains nothing, nor does anyone from a value below 1.
class SkillAtomSockBlood final : public SkillAtom {
public:
    void onParseProperties(const SkillAtomProperties& properties) override;
    void onStart() override;

private:
    std::string m_target;
    int m_addHp = 0;
};
