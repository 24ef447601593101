#pragma once

#include "skill/SkillAtom.h"

// Shakes the battle screen.
class SkillAtomScreenShake final : public SkillAtom {
public:
    void onStart() override;
};
