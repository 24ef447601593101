/*
 * Answers whether a HUD button should show its hint by asking the manager that owns the matter, at
 * the moment of the question. The public queries combine a button's lock with a file-local helper,
 * and the lock is tested first, so a locked button's manager is not asked. A manager that does not
 * exist yet counts as having no hint.
 */
#include "HintManager.h"

#include "LockUiManager.h"
#include "PetManager.h"
#include "achievement/BAchievementManager.h"
#include "battle/AssisterManager.h"
#include "benefit/BenefitGiftPacketManager.h"
#include "hero/EquipmentManager.h"

namespace {
HintManager* g_instance = nullptr;

// Without a lock manager everything counts as unlocked, the opposite of the helpers below. The
// name is a lookup key, so its spelling has to match the lock manager's.
bool isUnlocked(const char* name) {
    LockUiManager* locks = LockUiManager::getInstance();
    return !locks || locks->isUiUnlocked(name);
}

bool petHint() {
    PetManager* pets = PetManager::getInstance();
    return pets && (pets->hasActivablePet() || pets->hasPetColumnHint());
}

bool teamHint() {
    AssisterManager* assisters = AssisterManager::getInstance();
    return assisters && assisters->isTeamAndAssistantShowHint();
}

bool achievementHint() {
    const BAchievementManager* achievements = BAchievementManager::getInstance();
    return achievements && achievements->hasCanAcceptAwardAchievement();
}

bool benefitHint() {
    BenefitGiftPacketManager* benefits = BenefitGiftPacketManager::getInstance();
    return benefits && benefits->hasReceivableAwards();
}
}  // namespace

HintManager* HintManager::getInstance() {
    if (!g_instance)
        g_instance = new HintManager();
    return g_instance;
}

void HintManager::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}

bool HintManager::hasRoleHint() const {
    EquipmentManager* equipment = EquipmentManager::getInstance();
    return equipment && equipment->hasEquipmentHint();
}

bool HintManager::hasBringMonsterHint() const {
    if (!isUnlocked("MonsterlButton"))
        return false;
    return petHint();
}

bool HintManager::hasTeamHint() const {
    return isUnlocked("TeamButton") && teamHint();
}

bool HintManager::hasJingjinHint() const {
    return isUnlocked("JingjinButton") && achievementHint();
}

// Going through the public queries keeps their locks in force here; benefits have no lock test.
bool HintManager::hasTotalHint() const {
    return hasRoleHint() || hasBringMonsterHint() || hasJingjinHint() || benefitHint();
}
