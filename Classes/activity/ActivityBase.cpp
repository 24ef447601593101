#include "activity/ActivityBase.h"

#include "Helper.h"
#include "StoryManager.h"
#include "activity/ActivityResetEvent.h"

void ActivityBase::reset() {
    m_finishTimes = 0;
    m_doActivityTime = 0;
    m_awardState = ACTIVITY_AWARD_NONE;
    doReset();
}

void ActivityBase::increaseFinishTimes() {
    ++m_finishTimes;
    m_doActivityTime = Helper::getInternetTime();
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
