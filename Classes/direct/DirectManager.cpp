/*
 * Works out which guidance method comes next by walking an area's table rows in order and testing
 * them against the live hero, pets, team, companions and equipment. isAllComplete and getDbInfo
 * both set the area and then run updateCurMethodType, which asks isCurMethodComplete for the
 * verdict; getSuggestType builds on isAllComplete. The current area and method are shared members,
 * so one query overwrites what the previous one left.
 */
#include "direct/DirectManager.h"

#include "HeroDataCenter.h"
#include "Pet.h"
#include "PetManager.h"
#include "battle/BattleTeam.h"
#include "battle/FightRoleType.h"
#include "hero/EquipmentManager.h"
#include "intimacy/IntimacyManager.h"
#include "skill/SkillDb.h"

namespace {

// Owned here and null before createInstance and after deleteInstance, so users of getInstance have
// to check the result.
DirectManager* g_instance = nullptr;

// The method kinds of the "direct" table and what completes them.
enum DirectMethod {
    METHOD_OWN_PETS = 1,          // more than two pets owned
    METHOD_FULL_PET_TEAM = 2,     // three pets in the battle team
    METHOD_PET_LEVELS = 3,        // no team pet below the hero's level
    METHOD_PET_SKILLS = 4,        // no team pet can improve a skill
    METHOD_PET_QUALITY = 5,       // no team pet below the reformed quality
    METHOD_INTIMACY = 6,          // no companion has an available affection mission
    METHOD_HERO_SKILLS = 7,       // the hero's equipped skills are all at their best
    METHOD_HERO_LEVEL = 8,        // the hero above level 24
    METHOD_JEWELS = 9,            // an unlocked hole holds a jewel that composes further
};

// Compared with >, so two owned pets are still too few and the third completes the method.
constexpr int kOwnedPetsDone = 2;
constexpr int kFullPetTeam = 3;
// Skills of this show type are given, never studied or equipped by hand.
constexpr int kStudyShowTypeCount = 6;
// An equipped skill may be raised to one level per six pet levels.
constexpr int kPetLevelsPerSkillLevel = 6;

// Without hero data the level is 0: no pet then counts as below the hero, and the hero's levelling
// method stays open.
int heroLevel() {
    const HeroDataCenter* hero = HeroDataCenter::getInstance();
    return hero ? hero->getRoleInfo().getLevel() : 0;
}

// The pets of the battle-team slots, in slot order.
std::vector<const Pet*> teamPets() {
    std::vector<const Pet*> found;
    BattleTeam* team = BattleTeam::getInstance();
    const PetManager* pets = PetManager::getInstance();
    if (!team || !pets)
        return found;
    // Slots that are empty or hold someone other than a pet are passed over, and so is an id the
    // pet manager does not find. An empty result makes the pet predicates below report nothing
    // left to improve.
    for (int i = 0; i < BattleTeam::kSlotCount; ++i) {
        const TeamPosInfo* slot = team->getPosInfoByIndex(i);
        if (!slot || slot->roleType != FIGHT_ROLE_TYPE_PET || slot->memberId == 0)
            continue;
        if (const Pet* pet = pets->getPetByWaterId(static_cast<int>(slot->memberId)))
            found.push_back(pet);
    }
    return found;
}

// Strictly below: a pet at exactly 1.7 is finished, one at 1.6 is not.
bool needsReform(const Pet* pet) {
    return pet->getRoleInfo().getQuality() < DirectManager::kReformedQuality;
}

}  // namespace

// A second call returns the existing object without reading the table again; after deleteInstance
// the next call builds a new one and reads it afresh.
DirectManager* DirectManager::createInstance() {
    if (!g_instance)
        g_instance = new DirectManager();
    return g_instance;
}

DirectManager* DirectManager::getInstance() {
    return g_instance;
}

void DirectManager::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}

// A failed read leaves m_rows empty. Each area then has method 0, so none counts as complete and
// the pet area is suggested.
DirectManager::DirectManager() {
    DirectDb::loadDirectDbInfo(m_rows);
}

// The area has to be set first because updateCurMethodType filters the rows by it. An area is done
// once the walk has reached its row of type 11; an area without rows stays at 0 and is not done.
bool DirectManager::isAllComplete(DirectType type) {
    setCurDirectType(type);
    updateCurMethodType();
    return m_curMethodType == DirectDbInfo::kEndMethod;
}

// The order of the tests is the priority of the areas. The last one is a fallback and is not
// tested itself.
DirectType DirectManager::getSuggestType() {
    if (!isAllComplete(DIRECT_TYPE_PET))
        return DIRECT_TYPE_PET;
    if (!isAllComplete(DIRECT_TYPE_ASSISTER))
        return DIRECT_TYPE_ASSISTER;
    return isAllComplete(DIRECT_TYPE_HERO) ? DIRECT_TYPE_OTHER : DIRECT_TYPE_HERO;
}

DirectDbInfo DirectManager::getDbInfo(DirectType type) {
    setCurDirectType(type);
    updateCurMethodType();
    // Without a match this default record is returned; its sub types are all 0, which the page
    // shows as a method without buttons.
    DirectDbInfo found;
    for (const DirectDbInfo& row : m_rows)
        if (row.directType == m_curDirectType && row.methodType == m_curMethodType)
            found = row;
    return found;
}

void DirectManager::updateCurMethodType() {
    std::vector<int> methods;
    for (const DirectDbInfo& row : m_rows)
        if (row.directType == m_curDirectType)
            methods.push_back(row.methodType);
    // An area without rows has no current method.
    m_curMethodType = methods.empty() ? 0 : methods.front();
    // Moves on one row while the current method is complete. A method that fails stays current,
    // and later rounds test it again with the same result. With rows 1, 2, 3, 11 and only method 1
    // complete, the first round moves to 2 and the other two leave it there.
    for (size_t k = 0; k + 1 < methods.size(); ++k)
        if (isCurMethodComplete())
            m_curMethodType = methods[k + 1];
}

// Several cases negate a predicate that reports work still to do, so a null manager makes those
// methods count as complete. The pet count and team size tests instead fail without their manager.
bool DirectManager::isCurMethodComplete() const {
    switch (m_curMethodType) {
    case METHOD_OWN_PETS: {
        const PetManager* pets = PetManager::getInstance();
        return pets && pets->getMypetCount() > kOwnedPetsDone;
    }
    case METHOD_FULL_PET_TEAM: {
        const BattleTeam* team = BattleTeam::getInstance();
        return team && team->getFightPetCount() == kFullPetTeam;
    }
    case METHOD_PET_LEVELS:
        return !hasPetLvCanIncrease();
    case METHOD_PET_SKILLS:
        return !hasPetSkillCanIncrease();
    case METHOD_PET_QUALITY:
        return !hasPetQualityCanIncrease();
    case METHOD_INTIMACY:
        return !hasAccessIntimacyTask();
    case METHOD_HERO_SKILLS:
        return !hasCanUpgradeHeroSkill();
    case METHOD_HERO_LEVEL:
        return heroLevel() > kHeroLevelDone;
    case METHOD_JEWELS:
        return hasUnlockedNotchNoHighest();
    default:
        // 10 and the end marker 11 never complete.
        return false;
    }
}

// Shares needsReform with hasPetQualityCanIncrease, so it finds a pet exactly when the quality
// method is still open.
unsigned DirectManager::getFirstNeedReformPetWaterId() const {
    for (const Pet* pet : teamPets())
        if (needsReform(pet))
            return static_cast<unsigned>(pet->getWaterId());
    return 0;
}

unsigned DirectManager::getFirstCanIncreaseSkillLvPetWaterId() const {
    for (const Pet* pet : teamPets())
        if (isPetSkillCanIncrease(static_cast<unsigned>(pet->getWaterId())))
            return static_cast<unsigned>(pet->getWaterId());
    return 0;
}

bool DirectManager::hasPetLvCanIncrease() const {
    const int level = heroLevel();
    // A pet level with the hero is done: with the hero at 30 and pets at 30, 31 and 29, the 29
    // makes this true.
    for (const Pet* pet : teamPets())
        if (pet->getRoleInfo().getLevel() < level)
            return true;
    return false;
}

bool DirectManager::hasPetQualityCanIncrease() const {
    for (const Pet* pet : teamPets())
        if (needsReform(pet))
            return true;
    return false;
}

bool DirectManager::hasPetSkillCanIncrease() const {
    for (const Pet* pet : teamPets())
        if (isPetSkillCanIncrease(static_cast<unsigned>(pet->getWaterId())))
            return true;
    return false;
}

// Takes the pet by id and does not require it to be in the team. An id that is not found gives
// false, and the first skill that offers something ends the search.
bool DirectManager::isPetSkillCanIncrease(unsigned waterId) const {
    const PetManager* pets = PetManager::getInstance();
    Pet* pet = pets ? pets->getPetByWaterId(static_cast<int>(waterId)) : nullptr;
    if (!pet)
        return false;
    const int level = pet->getRoleInfo().getLevel();
    // Unequipped skills matter only while a slot is open. One that is already studied then counts
    // at whatever pet level, an unstudied one from its unlock level on.
    const bool slotFree = pet->getEquipSkillCount() < pet->getSkillSlotCount();
    for (int showType = 0; showType < kStudyShowTypeCount; ++showType) {
        std::vector<unsigned> ids;
        pet->getSkillsCanStudy(showType, ids);
        for (unsigned id : ids) {
            SkillConfigDbInfo config;
            // Without its config row neither the maximum nor the unlock level is known, so the
            // skill is skipped.
            if (!SkillDb::loadSkillDbInfo(id, config))
                continue;
            const int skillId = static_cast<int>(id);
            if (pet->hasEquipSKill(skillId)) {
                const SkillInfo* skill = pet->getSkillById(skillId);
                // Integer division sets the cap. At pet level 13, (13 - 1) / 6 is 2, so a skill at
                // level 2 may go to 3 and one at 3 has to wait for pet level 19.
                if (skill && skill->getLevel() <= (level - 1) / kPetLevelsPerSkillLevel &&
                    skill->getLevel() < config.maxLevel)
                    return true;
            } else if (slotFree && (pet->hasStudiedSkill(skillId) || level >= config.unlockLevel)) {
                return true;
            }
        }
    }
    return false;
}

bool DirectManager::hasAccessIntimacyTask() const {
    const IntimacyManager* intimacy = IntimacyManager::getInstance();
    if (!intimacy)
        return false;
    for (unsigned roleId : IntimacyManager::kRoleIds)
        if (intimacy->hasUnFinishMission(roleId))
            return true;
    return false;
}

bool DirectManager::hasCanUpgradeHeroSkill() const {
    HeroDataCenter* hero = HeroDataCenter::getInstance();
    if (!hero)
        return false;
    std::vector<unsigned> skills;
    hero->getQuipAttackSkills(skills);
    hero->getQuipAuxiliarySkills(skills);
    // A hero with nothing equipped still has something to do, so the skill method stays open.
    if (skills.empty())
        return true;
    const int level = hero->getRoleInfo().getLevel();
    for (unsigned id : skills) {
        const SkillInfo* skill = hero->getSkillInfo(id);
        if (skill && skill->canUpgrade(level))
            return true;
    }
    return false;
}

bool DirectManager::hasUnlockedNotchNoHighest() const {
    const EquipmentManager* equipment = EquipmentManager::getInstance();
    const HeroDataCenter* hero = HeroDataCenter::getInstance();
    if (!equipment || !hero)
        return false;
    for (int slot = 0; slot < EquipmentManager::kSlotCount; ++slot) {
        const BEquipmentInfo* info = hero->getEquipmentInfo(slot);
        if (!info)
            continue;
        for (int hole = 0; hole < EquipmentManager::kHoleCount; ++hole) {
            // A jewel taken out leaves its row values behind with id 0: that hole is empty.
            const JewelDbInfo& jewel = info->getJewel(hole);
            if (!equipment->isJewelLock(slot, hole) && jewel.id != 0 && jewel.composeToId != 0)
                return true;
        }
    }
    return false;
}
