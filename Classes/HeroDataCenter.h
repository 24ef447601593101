#pragma once

#include <vector>

#include "BRoleInfo.h"
#include "FameDb.h"
#include "RoleBattleAttrInfo.h"
#include "hero/BEquipmentInfo.h"
#include "save/Savable.h"
#include "skill/SkillInfo.h"

// The hero's persistent state: role (id 101), six equipment slots, attack and auxiliary skills with their
// equip slots, the assist skill lent by a battle-team assister, fame and the two locks of the hero skill
// screen; and the hero's attributes and power computed from them. A game-scene singleton.
class HeroDataCenter final : public Savable {
public:
    static constexpr int kAttackSkillCount = 10;
    static constexpr int kAuxiliarySkillCount = 6;
    static constexpr int kAttackSlotCount = 4;
    static constexpr int kAuxiliarySlotCount = 2;
    static constexpr int kFameTitleCount = 11;
    static constexpr int kEquipmentSlotCount = 6;

    // Constructs once with the defaults, reads the fame table and loads the slot.
    static HeroDataCenter* createInstance();
    static HeroDataCenter* getInstance();
    static void deleteInstance();

    BRoleInfo& getRoleInfo() { return m_role; }
    const BRoleInfo& getRoleInfo() const { return m_role; }
    // Slot 0 to 5; null otherwise.
    BEquipmentInfo* getEquipmentInfo(int slot);
    const BEquipmentInfo* getEquipmentInfo(int slot) const;

    // --- skills
    // Append the fixed lists' ids.
    void getAttackSkills(std::vector<unsigned>& out) const;
    void getAuxiliarySkills(std::vector<unsigned>& out) const;
    // Append the non-empty equip slots in slot order.
    void getQuipAttackSkills(std::vector<unsigned>& out) const;
    void getQuipAuxiliarySkills(std::vector<unsigned>& out) const;
    // The attack or auxiliary skill with the id, else the assist skill when it has the id; null otherwise.
    SkillInfo* getSkillInfo(unsigned skillId);
    bool hasEquipedSkill(unsigned skillId) const;
    // Into the first empty slot of its kind; nothing when the skill is equipped anywhere or all are taken.
    void equipAttackSkill(unsigned skillId);
    void equipAuxiliarySkill(unsigned skillId);
    // Clear every slot of that kind holding the id.
    void unequipAttackSkill(unsigned skillId);
    void unequipAuxiliarySkill(unsigned skillId);
    // 0 lends nothing. Otherwise the skill's level follows the hero's: (level - 1) / 6 + 1, at most its max.
    void setAssistSkillId(unsigned skillId);
    unsigned getAssistSkillId() const { return m_assistSkillId; }
    // Null when no skill is lent.
    SkillInfo* getAssistSkill();
    const SkillInfo* getAssistSkill() const;
    // The extra percent of pet experience from the unlocked auxiliary skills of effect type 13 (the last of
    // them counts), 0 when none.
    int getAddPetExpRatio() const;

    void setSkillTabLock(bool locked) { m_skillTabLock = locked; }
    bool getSkillTabLock() const { return m_skillTabLock; }
    void setSkillBtnLock(bool locked) { m_skillBtnLock = locked; }
    bool getSkillBtnLock() const { return m_skillBtnLock; }

    // --- fame
    int getHeroFame() const { return m_fame; }
    void addHeroFame(unsigned amount) { m_fame += static_cast<int>(amount); }
    void getFameDbInfo(std::vector<FameDbInfo>& out) const { out = m_fameRows; }
    // The title the fame has reached: the last of the first eleven rows whose count it reaches; `out` stays
    // as it was when it reaches none.
    void getFameItemDbInfo(FameDbInfo& out) const;

    // --- attributes and power
    // The hero's own attribute set (stats, quality and the battle set from level and quality).
    RoleAttrInfo getBaseAttrInfo() const;
    RoleBattleAttrInfo getSelfBattleAttrInfo() const;
    // Equipment, unlocked skills and the assist skill.
    RoleBattleAttrInfo getAddBattleAttrInfo() const;
    // Own plus added; the element of the total is 0.
    RoleBattleAttrInfo getAllBattleAttrInfo() const;
    int getPower() const;
    int getJewelPower() const;
    int getSkillPower() const { return 0; }
    std::string getHeroFeeling() const;

    void doSave(SaveFile* file) override;
    void doLoad();

    HeroDataCenter(const HeroDataCenter&) = delete;
    HeroDataCenter& operator=(const HeroDataCenter&) = delete;

private:
    HeroDataCenter();
    ~HeroDataCenter() override = default;

    unsigned m_assistSkillId = 0;
    unsigned m_equipAttackSkills[kAttackSlotCount] = {};
    unsigned m_equipAuxiliarySkills[kAuxiliarySlotCount] = {};
    BRoleInfo m_role;
    BEquipmentInfo m_equipments[kEquipmentSlotCount];
    SkillInfo m_attackSkills[kAttackSkillCount];
    SkillInfo m_auxiliarySkills[kAuxiliarySkillCount];
    SkillInfo m_assistSkill;
    std::vector<FameDbInfo> m_fameRows;
    bool m_skillTabLock = true;
    bool m_skillBtnLock = true;
    int m_fame = 0;
};
