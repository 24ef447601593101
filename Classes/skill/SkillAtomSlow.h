#pragma once

#include "skill/SkillAtom.h"

// Slow motion: the engine's time scale becomes "SlowScale" (1.0 by default) until another slow atom changes
// it or the battle ends. A scale that is not above 0 would stop the battle's clock for good: it is logged
// and changes nothing.
class SkillAtomSlow final : public SkillAtom {
public:
    void onParseProperties(const SkillAtomProperties& properties) override;
    void onStart() override;

private:
    float m_scale = 1.0f;
};
