/*
 * Puts one of the player's pets into battle. create finds the pet by water id, binds it and runs
 * init with the id of the pet's role. Level, attributes and skills are read from the Pet on
 * demand, so it must stay alive as long as the fighter.
 */
#include "battle/FightingPet.h"

#include "Pet.h"
#include "PetManager.h"
#include "base/Log.h"
#include "battle/FightRoleType.h"

FightingPet* FightingPet::create(unsigned waterId) {
    const PetManager* pets = PetManager::getInstance();
    Pet* pet = pets ? pets->getPetByWaterId(static_cast<int>(waterId)) : nullptr;
    if (!pet) {
        ox::logError("FightingPet: no pet of water id %u", waterId);
        return nullptr;
    }
    auto* fighter = new FightingPet();
    fighter->m_pet = pet;
    fighter->m_waterId = waterId;
    if (!fighter->init(pet->getRoleInfo().getId())) {
        delete fighter;
        return nullptr;
    }
    fighter->autorelease();
    // init sets the display name from the role table and fillHpBar copies the name to the bar, so
    // the pet's own name must be set between them.
    fighter->setDisplayName(pet->getNewName());
    fighter->fillHpBar();
    return fighter;
}

int FightingPet::getRoleType() const {
    return FIGHT_ROLE_TYPE_PET;
}

int FightingPet::getLevel() const {
    return m_pet->getRoleInfo().getLevel();
}

int FightingPet::getFightSkillCount() const {
    return m_pet->getEquipSkillCount();
}

SkillInfo* FightingPet::getFightSkillByIndex(int index) {
    return m_pet->getEquipSkillByIndex(index);
}

SkillInfo* FightingPet::getFightSkillById(int skillId) {
    if (SkillInfo* own = ownRecord(skillId))
        return own;
    return m_pet->getSkillById(skillId);
}

RoleBattleAttrInfo FightingPet::getBattleAttrInfo() const {
    return m_pet->getAllBattleAttrInfo();
}

void FightingPet::onSelect(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    selectAsAlly();
}
