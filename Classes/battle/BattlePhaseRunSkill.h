#pragma once

#include <memory>

#include "battle/BattlePhase.h"

class Skill;

// Phase 5: the skill the player chose runs on the chosen targets. The hero and pets pay its "usePoint" from
// the yellow points (an auxiliary skill) or the blue ones, and the skill joins the history; a skill given up
// (the catch popup) is taken out of the history and paid back, one that ran counts for the prize missions.
class BattlePhaseRunSkill final : public BattlePhase {
public:
    BattlePhaseRunSkill();
    ~BattlePhaseRunSkill() override;

    Skill* getSkill() const { return m_skill.get(); }

protected:
    void onStart() override;
    // Runs the skill; ends when it has ended.
    void onUpdate(float dt) override;
    void onStop() override;

private:
    std::unique_ptr<Skill> m_skill;
    unsigned m_skillId = 0;
    bool m_paid = false;  // by the hero or a pet
    bool m_auxiliary = false;
    int m_cost = 0;
};
