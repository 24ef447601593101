#pragma once

#include "battle/FightingRole.h"

class Pet;

// One of the player's pets in battle: level, attributes and its equipped skills come from its Pet; the HP
// bar shows the name the player gave it.
class FightingPet final : public FightingRole {
public:
    // Null, with a log line, for a water id without a pet.
    static FightingPet* create(unsigned waterId);

    int getRoleType() const override;
    int getLevel() const override;
    int getFightSkillCount() const override;
    SkillInfo* getFightSkillByIndex(int index) override;
    SkillInfo* getFightSkillById(int skillId) override;
    RoleBattleAttrInfo getBattleAttrInfo() const override;
    void onSelect(ox::Ref* sender, unsigned int controlEvent) override;

    unsigned getWaterId() const { return m_waterId; }

private:
    Pet* m_pet = nullptr;  // owned by PetManager
    unsigned m_waterId = 0;
};
