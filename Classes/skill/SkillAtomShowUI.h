#pragma once

#include "skill/SkillAtom.h"

// Shows ("show" 1 or more, the default 1) or hides the skill bar and the battle buttons.
class SkillAtomShowUI final : public SkillAtom {
public:
    void onParseProperties(const SkillAtomProperties& properties) override;
    void onStart() override;

private:
    bool m_show = true;
};
