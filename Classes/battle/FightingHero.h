#pragma once

#include "battle/FightingRole.h"

// The hero in battle (role 101): level, attributes and skills come from HeroDataCenter. Its fight skills are
// the equipped attack skills in slot order, then the skill an assister lends it, if any.
class FightingHero final : public FightingRole {
public:
    // Null, with a log line, without the hero's data.
    static FightingHero* create();

    int getRoleType() const override;
    int getLevel() const override;
    int getFightSkillCount() const override;
    SkillInfo* getFightSkillByIndex(int index) override;
    SkillInfo* getFightSkillById(int skillId) override;
    RoleBattleAttrInfo getBattleAttrInfo() const override;
    void onSelect(ox::Ref* sender, unsigned int controlEvent) override;

    // The equipped auxiliary skills (at most 2), for the skill bar.
    int getAuxiliarySkillCount() const;
    SkillInfo* getAuxiliarySkillByIndex(int index);

private:
    std::vector<SkillInfo*> fightSkills() const;
};
