/*
 * Follows one chain of achievements from step to step. The current record supplies the target and
 * the award, while progress is asked of the game's managers on each call. Receiving an award
 * replaces that record with the next step's, until the chain is marked finished.
 */
#include "achievement/BAchievementInfo.h"

#include "BItemBox.h"
#include "PetManager.h"
#include "User.h"
#include "battle/AssisterManager.h"
#include "level/LevelChallengeManager.h"
#include "level/LevelManager.h"

void BAchievementInfo::setDbInfo(const BAchievementDbInfo& info) {
    m_dbInfo = info;
    // The step query uses this copy as its key, so setDbInfo must run before setSubDbInfo.
    m_subDbInfo.conditionType = info.conditionType;
}

void BAchievementInfo::setSubDbInfo(int subId) {
    m_subDbInfo.subId = subId;
    BAchievementDb::loadAchievementItemDbInfo(m_subDbInfo);
}

// For the level types param names a level and is no amount: with type 1 and param 12 the target is
// 1, and progress becomes 1 once level 12 is complete.
int BAchievementInfo::getTotalValue() const {
    const int type = m_subDbInfo.conditionType;
    return type == AchievementTypeStoryLevel || type == AchievementTypeChallengeLevel ? 1 : m_subDbInfo.param;
}

// A manager that does not exist counts as no progress.
int BAchievementInfo::getProgressValue() const {
    const unsigned level = static_cast<unsigned>(m_subDbInfo.param);
    const BItemBox* items = BItemBox::getInstance();
    const PetManager* pets = PetManager::getInstance();
    switch (m_subDbInfo.conditionType) {
        case AchievementTypeStoryLevel: {
            LevelManager* levels = LevelManager::getInstance();
            const LevelStory* story = levels ? levels->getCommonLevelStory() : nullptr;
            return story && story->isLevelComplete(level) ? 1 : 0;
        }
        case AchievementTypeChallengeLevel: {
            const LevelChallengeManager* challenges = LevelChallengeManager::getInstance();
            return challenges && challenges->isLevelComplete(level) ? 1 : 0;
        }
        case AchievementTypeKillMonster: {
            const User* user = User::getInstance();
            return user ? user->getKillMonsterCount() : 0;
        }
        case AchievementTypeAssister: {
            const AssisterManager* assisters = AssisterManager::getInstance();
            return assisters ? assisters->getAssistersUnlockCount() : 0;
        }
        case AchievementTypePetCount:
            return pets ? pets->getMypetCount() : 0;
        case AchievementTypeBuyDiamond:
            // Yes or no, however many diamonds were purchased, so progress here never exceeds 1.
            return items && items->getPurchasedDiamond() > 0 ? 1 : 0;
        case AchievementTypeCoin:
            return items ? items->getCoin() : 0;
        case AchievementTypeUseDiamond:
            return items ? items->getUsedDiamond() : 0;
        case AchievementTypeNormalPetCard:
            return pets ? pets->getNormalPetActiveCount() : 0;
        case AchievementTypeSpiritPetCard:
            return pets ? pets->petSpiritPetActiveCount() : 0;
        default:
            return 0;
    }
}

// Completion is not tested here; the caller must have done that. The award is paid first because
// loading the next row overwrites awardParam and awardCount.
void BAchievementInfo::doReceiveAwards() {
    if (BItemBox* items = BItemBox::getInstance())
        items->addItem(m_subDbInfo.awardParam, m_subDbInfo.awardCount, true);
    m_subDbInfo.subId += 1;
    // A chain that ends without its closing row of target 0 ends all the same, so its last award cannot be
    // received again.
    const bool found = BAchievementDb::loadAchievementItemDbInfo(m_subDbInfo);
    // Without a row the record still holds the old step's param, so param alone would not show the
    // end.
    m_allFinished = !found || m_subDbInfo.param == 0;
}
