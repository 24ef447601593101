#pragma once

#include <memory>

#include "battle/BattlePhase.h"
#include "battle/BattlePhaseDataCenter.h"

class FightingRole;
class Skill;

// Phase 6: a monster's turn. It rolls one of its three skills by their chances, aims it by the skill's
// target type and runs it; no points are spent or gained. A monster whose roll gives no skill (id 0) passes
// its turn: the phase ends at its first update.
class BattlePhaseMonsterAi final : public BattlePhase {
public:
    BattlePhaseMonsterAi();
    ~BattlePhaseMonsterAi() override;

    // The attacker's skill for a roll of int(uniform x 100): slot i takes the rolls from the chances before
    // it up to and including that sum plus its own chance (both ends inclusive), the first slot that fits
    // wins, and slot 0 takes any roll no slot fits.
    unsigned getSkillId() const;
    // The targets of the attacker's skill by its target type: 1 one player fighter, 2 one living monster,
    // 3 every living player fighter, 4 every living monster (slot order), others none.
    void getSkillTarget(unsigned skillId, BattleFighters& out) const;
    // A random living player fighter; for a melee skill (position type 1) of a monster in the back row one
    // of the front row. Null when nobody lives.
    FightingRole* randomGetSinglePlayer(int posType) const;
    // A random living monster, or null.
    FightingRole* randomGetSingleMonster() const;
    void getAllPlayers(BattleFighters& out) const;
    void getAllMonsters(BattleFighters& out) const;
    Skill* getSkill() const { return m_skill.get(); }

protected:
    void onStart() override;
    // Runs the skill; ends when it has ended.
    void onUpdate(float dt) override;
    void onStop() override {}

private:
    std::unique_ptr<Skill> m_skill;
};
