#pragma once

#include <string>

#include "skill/SkillAtom.h"

// A hit of the attacker on the fighter named by "RelativeRoleCard". A physical skill (damage type 1) that
// can be dodged (effect type not 8) may miss a target that is not frozen, by its evade rate, which a level
// gap of the attacker above 4 halves and above 9 brings down to 1; a miss marks both fighters
// damage-failed. A hit wakes the target, is raised 1.2 times when the attacker's element and again when the
// skill's element overcomes the target's, lowered by the target's defence against the skill's element (never
// below the base), may be critical (1.3 to 1.795 times) and is at least 1; the target takes it (its absorb
// and shield still apply) and is marked damaged. After a hit the attacker gains "AddHp" HP when it is above 0.
class SkillAtomDamage final : public SkillAtom {
public:
    static constexpr float kRestraintFactor = 1.2f;
    static constexpr double kCriticalBase = 1.3;

    bool isDamageAtom() const override { return true; }
    void onParseProperties(const SkillAtomProperties& properties) override;
    void onStart() override;

    // The evade rate against a target whose level is `gap` below the attacker's.
    static int evadeRateForGap(int evadeRate, int gap);

private:
    std::string m_target;
    int m_addHp = 0;
};
