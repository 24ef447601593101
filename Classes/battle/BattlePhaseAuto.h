#pragma once

#include <memory>

#include "battle/BattlePhase.h"
#include "battle/BattlePhaseDataCenter.h"

class FightingRole;
class Skill;

// Phase 8: a pet, an assister or an automatic hero chooses a skill and its targets by itself and the skill
// runs. The choice goes by priorities: revive a fallen ally; heal when two or more allies are below half HP,
// or the one ally who is; else cleanse debuffed allies; then an area attack while more than two monsters
// live, a single attack on the last monster, a common skill, and at last the normal attack. The hero and
// pets pay from the side's points, an assister from its own (and then gains 2). Ends when the skill has
// ended; the skill bar hides after it.
class BattlePhaseAuto final : public BattlePhase {
public:
    BattlePhaseAuto();
    ~BattlePhaseAuto() override;

    // The attacker's skill by the priorities; `target` gets the ally the choice was made for (a fallen,
    // wounded or debuffed one), or null.
    static unsigned chooseSkill(FightingRole* attacker, FightingRole*& target);
    // The defenders of the attacker's skill by its target type.
    static void setSkillTarget(FightingRole* attacker, unsigned skillId, FightingRole* target,
                               BattleFighters& out);
    Skill* getSkill() const { return m_skill.get(); }

protected:
    void onStart() override;
    // Runs the skill; ends when it has ended.
    void onUpdate(float dt) override;
    void onStop() override;

private:
    std::unique_ptr<Skill> m_skill;
};
