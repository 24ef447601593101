#pragma once

#include "skill/SkillAtom.h"

// Darkens the battle's background ("Flag" not 0) or lights it again.
class SkillAtomBlackScreen final : public SkillAtom {
public:
    void onParseProperties(const SkillAtomProperties& properties) override;
    void onStart() override;

private:
    bool m_black = false;
};
