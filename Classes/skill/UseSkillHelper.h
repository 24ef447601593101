#pragma once

#include <array>

class FightingRole;
struct TargetSelectionInfo;

// Which skills a fighter can use now, and on whom. A usable skill has a level of at least 1, is not passive
// and is not in cooldown for the fighter (its isInCd); skills are looked at in the fighter's fight-skill
// order.
class UseSkillHelper final {
public:
    // A fighter has at most five fight skills.
    static constexpr int kMaxSkills = 5;
    using SkillIds = std::array<unsigned, kMaxSkills>;

    UseSkillHelper() = delete;

    // The first usable skill of that effect type (and target type), else 0.
    static unsigned getPlayerSkillCanUse(FightingRole* fighter, int effectType);
    static unsigned getPlayerSkillCanUse(FightingRole* fighter, int effectType, int targetType);
    // The usable skills of target type 3 (all enemies), 1 (one enemy), and of effect types 2, 3 and 8 (the
    // common skills), in order in `out` (the rest 0); their number.
    static int getAllAttackSkillCanUse(FightingRole* fighter, SkillIds& out);
    static int getSingleAttackSkillCanUse(FightingRole* fighter, SkillIds& out);
    static int getCommonSkillCanUse(FightingRole* fighter, SkillIds& out);

    // Whether the choice may be stored for the attacker's skill: with an enemy set, the enemy must be alive;
    // else the ally must be dead for a revive (effect type 7) and alive for any other skill. No target, or
    // no attacker, is refused.
    static bool canUseSkill(FightingRole* attacker, unsigned skillId, const TargetSelectionInfo& choice);
    // A ranged skill (position type 2) reaches anyone; a melee one needs the attacker or the target in the
    // front row.
    static bool canUseSkillByPos(const FightingRole* attacker, const FightingRole* target, int posType);
};
