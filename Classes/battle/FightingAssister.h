#pragma once

#include "battle/FightingRole.h"

class Assister;

// An assister of the battle team: level, attributes and its five skills come from its Assister. It pays for
// its skills from points of its own (5 at the start, 2 more after each action, no cap and no floor).
class FightingAssister final : public FightingRole {
public:
    static constexpr int kStartPoints = 5;
    static constexpr int kPointsPerAction = 2;

    // Null, with a log line, for an id without an assister.
    static FightingAssister* create(unsigned assisterId);

    int getRoleType() const override;
    int getLevel() const override;
    int getFightSkillCount() const override;
    SkillInfo* getFightSkillByIndex(int index) override;
    SkillInfo* getFightSkillById(int skillId) override;
    RoleBattleAttrInfo getBattleAttrInfo() const override;
    // False for 10000; true while its points are below the skill's cost, or the skill is not unlocked at
    // the assister's level.
    bool isInCd(unsigned skillId) override;
    void onSelect(ox::Ref* sender, unsigned int controlEvent) override;

    int getSkillPoint() const { return m_points; }
    void decSkillPoint(int n) { m_points -= n; }
    void addSkillPoint() { m_points += kPointsPerAction; }
    void resetSkillPoint() { m_points = kStartPoints; }

private:
    Assister* m_assister = nullptr;  // owned by AssisterManager
    int m_points = kStartPoints;
};
