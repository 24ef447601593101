/*
 * Presents the hero's data from HeroDataCenter as a fighter. Level, attributes and skills are not
 * copied: queries ask the data center again and fall back to 0, null or an empty result when there
 * is none. Count and index lookups of fight skills build the same list afresh, so their numbering
 * agrees as long as the equipment does not change between the calls.
 */
#include "battle/FightingHero.h"

#include "HeroDataCenter.h"
#include "base/Log.h"
#include "battle/FightRoleType.h"

FightingHero* FightingHero::create() {
    if (!HeroDataCenter::getInstance()) {
        ox::logError("FightingHero: no hero data");
        return nullptr;
    }
    auto* hero = new FightingHero();
    if (!hero->init(BRoleInfo::kHeroRoleId)) {
        delete hero;
        return nullptr;
    }
    hero->autorelease();
    hero->fillHpBar();
    return hero;
}

int FightingHero::getRoleType() const {
    return FIGHT_ROLE_TYPE_HERO;
}

int FightingHero::getLevel() const {
    const HeroDataCenter* hero = HeroDataCenter::getInstance();
    return hero ? hero->getRoleInfo().getLevel() : 0;
}

std::vector<SkillInfo*> FightingHero::fightSkills() const {
    std::vector<SkillInfo*> skills;
    HeroDataCenter* hero = HeroDataCenter::getInstance();
    if (!hero)
        return skills;
    std::vector<unsigned> ids;
    hero->getQuipAttackSkills(ids);
    // Ids without a record are dropped, so with three equipped ids, one of them unknown, and a
    // lent skill, the count is 3 and the lent skill has index 2.
    for (unsigned id : ids)
        if (SkillInfo* skill = hero->getSkillInfo(id))
            skills.push_back(skill);
    if (SkillInfo* lent = hero->getAssistSkill())
        skills.push_back(lent);
    return skills;
}

int FightingHero::getFightSkillCount() const {
    return static_cast<int>(fightSkills().size());
}

SkillInfo* FightingHero::getFightSkillByIndex(int index) {
    const std::vector<SkillInfo*> skills = fightSkills();
    return index >= 0 && index < static_cast<int>(skills.size()) ? skills[index] : nullptr;
}

SkillInfo* FightingHero::getFightSkillById(int skillId) {
    // Normal attack and hold live in the fighter itself; other ids go to HeroDataCenter, with no
    // check here that the skill is equipped.
    if (SkillInfo* own = ownRecord(skillId))
        return own;
    HeroDataCenter* hero = HeroDataCenter::getInstance();
    return hero && skillId > 0 ? hero->getSkillInfo(static_cast<unsigned>(skillId)) : nullptr;
}

RoleBattleAttrInfo FightingHero::getBattleAttrInfo() const {
    const HeroDataCenter* hero = HeroDataCenter::getInstance();
    return hero ? hero->getAllBattleAttrInfo() : RoleBattleAttrInfo();
}

void FightingHero::onSelect(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    selectAsAlly();
}

int FightingHero::getAuxiliarySkillCount() const {
    const HeroDataCenter* hero = HeroDataCenter::getInstance();
    if (!hero)
        return 0;
    std::vector<unsigned> ids;
    hero->getQuipAuxiliarySkills(ids);
    // Counts ids, not records, so getAuxiliarySkillByIndex can still return null for an index
    // below this count.
    return static_cast<int>(ids.size());
}

SkillInfo* FightingHero::getAuxiliarySkillByIndex(int index) {
    HeroDataCenter* hero = HeroDataCenter::getInstance();
    if (!hero)
        return nullptr;
    std::vector<unsigned> ids;
    hero->getQuipAuxiliarySkills(ids);
    return index >= 0 && index < static_cast<int>(ids.size()) ? hero->getSkillInfo(ids[index]) : nullptr;
}
