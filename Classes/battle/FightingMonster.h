#pragma once

#include "BRoleInfo.h"
#include "battle/FightingRole.h"
#include "battle/MonsterAiDb.h"

// A monster of the monster team: its "monster_ai" row gives the role, the level (its attributes are the
// role's at that level) and three skill slots with their chances; it has no fight skills of the skill-bar
// kind. It remembers whether its coin and its item have been stolen, and can carry the catch effect.
class FightingMonster final : public FightingRole {
public:
    // Null, with a log line, for a monster id without a row.
    static FightingMonster* create(unsigned monsterId);

    int getRoleType() const override;
    int getLevel() const override;
    int getFightSkillCount() const override { return 0; }
    SkillInfo* getFightSkillByIndex(int /*index*/) override { return nullptr; }
    // The skill slot with the id; else 10000 gives its normal attack; else null.
    SkillInfo* getFightSkillById(int skillId) override;
    RoleBattleAttrInfo getBattleAttrInfo() const override { return m_attributes; }
    bool isInCd(unsigned /*skillId*/) override { return false; }
    // A tap names the monster as the enemy while phase 3 waits, the skill bar is enabled and the monster's
    // target flag shows (target type 1, or 3 for all enemies); a tap for those types advances the running
    // tutorial either way.
    void onSelect(ox::Ref* sender, unsigned int controlEvent) override;

    const MonsterAiDbInfo& getMonsterDbInfo() const { return m_row; }
    // Slot 0 to 2: skill id and chance; an empty slot for another index.
    MonsterSkillInfo getMonsterSkillInfo(int slot) const;
    void setCoinStealed(bool stolen) { m_coinStolen = stolen; }
    bool isCoinStealed() const { return m_coinStolen; }
    void setItemStealed(bool stolen) { m_itemStolen = stolen; }
    bool isItemStealed() const { return m_itemStolen; }

    // It gives a pet ("arrestPetId" is not 0) whose card is active, and has not been caught in this battle.
    bool canBeArrested() const;
    // Caught: it stays on the field until its catch animation ends, but is never a catch target again.
    void setArrested(bool arrested) { m_arrested = arrested; }
    bool isArrested() const { return m_arrested; }
    // "arrest_effect.kivi" at half the touch button's height, once.
    void addArrestEffect();
    void removeArrestEffect();
    ox::Node* getArrestEffect() const { return m_arrestEffect; }

private:
    struct SkillSlot {
        MonsterSkillInfo info;
        SkillInfo skill;
    };

    MonsterAiDbInfo m_row;
    RoleBattleAttrInfo m_attributes;
    SkillSlot m_slots[MonsterAiDbInfo::kSkillCount];
    bool m_coinStolen = false;
    bool m_itemStolen = false;
    bool m_arrested = false;
    ox::Node* m_arrestEffect = nullptr;
};
