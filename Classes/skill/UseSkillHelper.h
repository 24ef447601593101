#pragma once

class FightingRole;
struct TargetSelectionInfo;

// Which skills a fighter can use now, and on whom.
class UseSkillHelper final {
public:
    UseSkillHelper() = delete;

    // Whether the choice may be stored for the attacker's skill: with an enemy set, the enemy must be alive;
    // else the ally must be dead for a revive (effect type 7) and alive for any other skill. No target, or
    // no attacker, is refused.
    static bool canUseSkill(FightingRole* attacker, unsigned skillId, const TargetSelectionInfo& choice);
};
