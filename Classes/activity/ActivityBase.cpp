/*
 * Keeps the run count, last run time and award state that the daily activities share, with helpers
 * to read the reference economy, pay rewards and find today's save. Contribution and completion
 * are worked out from the run count on demand. Singletons are looked up on each call, and a
 * missing one gives 0, false or null, or skips that payment.
 */
#include "activity/ActivityBase.h"

#include "HeroDataCenter.h"
#include "Helper.h"
#include "StoryManager.h"
#include "activity/ActivityReferenceEconomyDb.h"
#include "activity/ActivityResetEvent.h"
#include "save/SaveFile.h"

void ActivityBase::reset() {
    m_finishTimes = 0;
    m_doActivityTime = 0;
    m_awardState = ACTIVITY_AWARD_NONE;
    // Comes after the shared fields are cleared, so an override starts from the new day's values
    // and can set its own on top.
    doReset();
}

void ActivityBase::increaseFinishTimes() {
    ++m_finishTimes;
    m_doActivityTime = Helper::getInternetTime();
    // With 3 runs a day a fourth call counts to 4 and is cut back to 3, though the time still
    // moves on. The equality test in isMissionComplete() relies on this cut.
    if (m_finishTimes > m_dbInfo.totalTimes)
        m_finishTimes = m_dbInfo.totalTimes;
}

int ActivityBase::getContribution() const {
    return m_finishTimes * m_dbInfo.contributionPerTime;
}

bool ActivityBase::isMissionUnlock() const {
    const StoryManager* story = StoryManager::getInstance();
    return story && story->isComplete(static_cast<unsigned>(m_dbInfo.unlockCondition[1]));
}

bool ActivityBase::isMissionComplete() const {
    return m_finishTimes == m_dbInfo.totalTimes;
}

void ActivityBase::fireActivityResetEvent() {
    if (m_resetEvent)
        m_resetEvent->onActivityReset();
}

int ActivityBase::getReferenceCoin() {
    const ActivityReferenceEconomyDb* economy = ActivityReferenceEconomyDb::getInstance();
    return economy ? economy->getCoinByMaxPlayerLevel() : 0;
}

int ActivityBase::getReferenceExp() {
    const ActivityReferenceEconomyDb* economy = ActivityReferenceEconomyDb::getInstance();
    return economy ? economy->getExpByMaxPlayerLevel() : 0;
}

int ActivityBase::getHeroLevel() {
    const HeroDataCenter* hero = HeroDataCenter::getInstance();
    return hero ? hero->getRoleInfo().getLevel() : 0;
}

void ActivityBase::grantCoinAndExp(int coins, ADD_COIN_TYPE reason, int exp) {
    BItemBox* box = BItemBox::getInstance();
    // Coins and experience are checked apart, so a missing item box does not cost the hero the
    // experience, nor the reverse.
    if (box && coins > 0)
        box->addCoin(coins, reason);
    HeroDataCenter* hero = HeroDataCenter::getInstance();
    if (hero && exp > 0)
        hero->getRoleInfo().addExp(exp);
}

const SaveFile* ActivityBase::getSlotSavedToday(const char* timeKey) {
    const SaveFile* file = SaveFile::getInstance();
    if (!file || !file->isValid())
        return nullptr;
    // Compares days, not a span of 24 hours: a save from 23:50 no longer counts at 00:10.
    return Helper::isInSameDay(file->getUintItem(timeKey), Helper::getInternetTime()) ? file : nullptr;
}
