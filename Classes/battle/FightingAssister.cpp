/*
 * Puts an assister from AssisterManager into battle as a fighter. create looks the assister up,
 * binds it before init and fills the HP bar last; level, attributes and skill lookups are then
 * forwarded to that Assister. Skill use is limited by points and unlock level rather than by a
 * cooldown.
 */
#include "battle/FightingAssister.h"

#include "base/Log.h"
#include "battle/Assister.h"
#include "battle/AssisterManager.h"
#include "battle/FightRoleType.h"

FightingAssister* FightingAssister::create(unsigned assisterId) {
    const AssisterManager* manager = AssisterManager::getInstance();
    Assister* assister = manager ? manager->getAssister(assisterId) : nullptr;
    if (!assister) {
        ox::logError("FightingAssister: no assister %u", assisterId);
        return nullptr;
    }
    auto* fighter = new FightingAssister();
    fighter->m_assister = assister;
    if (!fighter->init(assisterId)) {
        delete fighter;
        return nullptr;
    }
    fighter->autorelease();
    // Reads level and maximum HP through m_assister and writes them to the bar made by init, so it
    // needs both in place.
    fighter->fillHpBar();
    return fighter;
}

int FightingAssister::getRoleType() const {
    return FIGHT_ROLE_TYPE_ASSISTER;
}

int FightingAssister::getLevel() const {
    return m_assister->getLevel();
}

int FightingAssister::getFightSkillCount() const {
    return Assister::kSkillCount;
}

SkillInfo* FightingAssister::getFightSkillByIndex(int index) {
    return m_assister->getSkillByIndex(index);
}

SkillInfo* FightingAssister::getFightSkillById(int skillId) {
    if (SkillInfo* own = ownRecord(skillId))
        return own;
    return skillId > 0 ? m_assister->getSkillById(static_cast<unsigned>(skillId)) : nullptr;
}

RoleBattleAttrInfo FightingAssister::getBattleAttrInfo() const {
    return m_assister->getAllBattleAttrInfo();
}

bool FightingAssister::isInCd(unsigned skillId) {
    if (skillId == kNormalAttackId)
        return false;
    const SkillInfo* skill = getFightSkillById(static_cast<int>(skillId));
    if (!skill)
        return true;
    // Points equal to the cost are enough: 5 points pay for a cost of 5, while a cost of 6 is
    // refused.
    if (m_points < skill->getUpgradeInfo().usePoint)
        return true;
    return !skill->isUnlocked(getLevel());
}

void FightingAssister::onSelect(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    selectAsAlly();
}
