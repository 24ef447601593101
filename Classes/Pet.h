#pragma once

#include <string>
#include <vector>

#include "BRoleInfo.h"
#include "JewelDb.h"
#include "PetDb.h"
#include "RoleBattleAttrInfo.h"
#include "skill/SkillInfo.h"

// One pet the player owns, known by its water id (a serial number PetManager hands out, never reused within a
// save). Owned by PetManager.
class Pet final {
public:
    static constexpr int kEquipSkillCount = 5;
    static constexpr int kJewelHoleCount = 6;
    // The own name's field: at most 31 bytes, cut at a whole UTF-8 character.
    static constexpr int kNameSize = 32;

    // Takes the water id, the role of the pet id, its pet row (null when the table lacks it) and the row's
    // star level.
    void init(unsigned petId, int waterId);

    int getWaterId() const { return m_waterId; }
    BRoleInfo& getRoleInfo() { return m_role; }
    const BRoleInfo& getRoleInfo() const { return m_role; }
    // Null for a pet id the pet table lacks.
    const PetBaseDbInfo* getPetBaseDbInfo() const { return m_petBase; }
    int getStarLevel() const { return m_starLevel; }
    void setStarLevel(int starLevel) { m_starLevel = starLevel; }
    unsigned getArrestTime() const { return m_arrestTime; }
    void setArrestTime(unsigned time) { m_arrestTime = time; }
    int getReformCount() const { return m_reformCount; }
    void setReformCount(int count) { m_reformCount = count; }
    int getBattleCount() const { return m_battleCount; }
    void setBattleCount(int count) { m_battleCount = count; }

    // The own name, cut to the field at a character boundary; null or "" clears it.
    void rename(const char* name);
    // The own name when set, else the role's name.
    std::string getNewName() const;
    const char* getOwnName() const { return m_name; }

    // --- skills
    // Appends the skill at level 1.
    void studySkill(int skillId);
    bool hasStudiedSkill(int skillId) const;
    int getStudiedSkillCount() const { return static_cast<int>(m_studiedSkills.size()); }
    // Null outside 0 .. count - 1.
    SkillInfo* getStudiedSkillByIndex(int index);
    const SkillInfo* getStudiedSkillByIndex(int index) const;
    SkillInfo* getSkillById(int skillId);
    // Into the first empty of the five slots; nothing when already equipped or all are taken.
    void equipSkill(int skillId);
    bool hasEquipSKill(int skillId) const;
    int getEquipSkillCount() const;
    // The skill slots the pet may fill: five for a spirit, else the "skillCount" of its star level's
    // "pet_reform" row (0 without one).
    int getSkillSlotCount() const;
    // The studied skill in slot 0 to 4, null otherwise.
    SkillInfo* getEquipSkillByIndex(int slot);
    const SkillInfo* getEquipSkillByIndex(int slot) const;
    unsigned getEquipSkillId(int slot) const;
    // Removes the id from its slot and moves the later slots forward, leaving the last empty.
    void unEquipSkill(int skillId);
    // In the row's special skills or inherited.
    bool isMySpecialSkill(int skillId) const;
    void getInheritSpecailSkills(std::vector<int>& out) const { out = m_inheritSkills; }
    void addInheritSpecailSkill(int skillId) { m_inheritSkills.push_back(skillId); }
    // Appends the common skills of the show type, then the row's special skills of it, then the inherited.
    void getSkillsCanStudy(int showType, std::vector<unsigned>& out) const;

    // --- jewels, holes 0 to 5 (others ignored)
    void setJewel(int hole, unsigned jewelId);
    // An empty row for a hole outside 0 to 5.
    const JewelDbInfo& getJewel(int hole) const;
    void removeJewel(int hole);
    // The pet's level opens the empty hole and the bag holds a jewel of a kind none of the holes has.
    bool hasJewelCanEquip(int hole) const;
    bool hasSpiritJewelHint() const;

    // --- attributes
    RoleBattleAttrInfo getJewelsAddAttr() const;
    // Jewels plus the passive bonus of every studied skill.
    RoleBattleAttrInfo getAddBattleAttrInfo() const;
    // Added plus own; the element is that of the added set (0).
    RoleBattleAttrInfo getAllBattleAttrInfo() const;
    int getPower() const;
    // The power at the top (bottom) of the next star level's quality range; the pet is left as it was.
    int getPowerAfterReformMax() const;
    int getPowerAfterReformMin() const;

private:
    RoleBattleAttrInfo allBattleAttrWithQuality(float quality) const;

    int m_waterId = 0;
    unsigned m_arrestTime = 0;
    int m_reformCount = 0;
    int m_battleCount = 0;
    char m_name[kNameSize] = {};
    int m_starLevel = 0;
    BRoleInfo m_role;
    const PetBaseDbInfo* m_petBase = nullptr;  // into the manager's rows
    std::vector<SkillInfo> m_studiedSkills;
    unsigned m_equipSkills[kEquipSkillCount] = {};
    std::vector<int> m_inheritSkills;
    JewelDbInfo m_jewels[kJewelHoleCount];
};
