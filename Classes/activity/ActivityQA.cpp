/*
 * Runs a quiz that pays for each answer and offers an award at the end of the day's runs. The
 * table rows stay in m_rows as the master list, while m_pool holds a shrinking copy from which
 * questions are drawn without repeats. An answer is judged against the current position, paid,
 * counted and followed by the next draw. Saving covers the day's totals but neither the pool nor
 * the current question, so a restart draws afresh.
 */
#include "activity/ActivityQA.h"

#include "Helper.h"
#include "base/Log.h"
#include "save/SaveFile.h"

// The rows must be loaded before the pool is filled, and the pool filled before the first draw.
ActivityQA::ActivityQA() {
    setActivityAwardsState(ACTIVITY_AWARD_WAITING);
    if (ActivityQADb::loadActivityQADbInfo(m_rows) && m_rows.empty())
        ox::logError("ActivityQA: data.db activity_q_a has no questions");
    fillPool();
    doLoad();
    randomCurQuestionFromDbInfo();
}

void ActivityQA::fillPool() {
    m_pool = m_rows;
}

// With a reference of 1000, a ratio of 0.5 and 10 runs, one answer pays 50. The fraction is
// dropped at the end, so the day's sum can fall a little below the full share.
int ActivityQA::getEveryQuestionExperience() const {
    const ActivityMainDbInfo& row = getActivityDbInfo();
    if (row.totalTimes <= 0)
        return 0;
    return static_cast<int>(static_cast<float>(getReferenceExp()) * row.expRatio /
                            static_cast<float>(row.totalTimes));
}

int ActivityQA::getEveryQuestionCoin() const {
    const ActivityMainDbInfo& row = getActivityDbInfo();
    if (row.totalTimes <= 0)
        return 0;
    return static_cast<int>(static_cast<float>(getReferenceCoin()) * row.coinRatio /
                            static_cast<float>(row.totalTimes));
}

bool ActivityQA::sendAnswer(unsigned position) {
    // Also keeps a late tap from being paid after the last run.
    if (m_rows.empty() || getFinishTimes() >= getActivityDbInfo().totalTimes)
        return false;
    const bool right = position == static_cast<unsigned>(m_answerPosition);
    int experience = getEveryQuestionExperience();
    int coins = getEveryQuestionCoin();
    if (right) {
        ++m_rightAnswers;
    } else {
        // Integer halves round down: 25 becomes 12.
        experience /= 2;
        coins /= 2;
    }
    m_experience += experience;
    m_coins += coins;
    grantCoinAndExp(coins, ADD_COIN_QUESTION, experience);
    // Judging and paying come before the next draw, which overwrites the answer position.
    increaseFinishTimes();
    randomCurQuestionFromDbInfo();
    return right;
}

void ActivityQA::randomCurQuestionFromDbInfo() {
    if (m_rows.empty())
        return;
    // Refilled only when dry, so a question can return once all the others have had their turn.
    if (m_pool.empty())
        fillPool();
    const size_t index = static_cast<size_t>(Helper::randomIndex(static_cast<int>(m_pool.size())));
    m_question = m_pool[index];
    // Removed by index after the copy into m_question; the current question is therefore no longer
    // in the pool.
    m_pool.erase(m_pool.begin() + static_cast<std::ptrdiff_t>(index));
    m_answerPosition = Helper::randomIndex(kAnswerCount);
}

bool ActivityQA::hasReceivableAwards() const {
    return isMissionComplete() && getActivityAwardsState() == ACTIVITY_AWARD_WAITING;
}

void ActivityQA::doReset() {
    fillPool();
    m_answerPosition = 0;
    m_rightAnswers = 0;
    m_coins = 0;
    m_experience = 0;
    setActivityAwardsState(ACTIVITY_AWARD_WAITING);
    // Drawn before the event is fired, so a listener that reads the question gets the new one.
    randomCurQuestionFromDbInfo();
    fireActivityResetEvent();
}

void ActivityQA::doSave(SaveFile* file) {
    if (!file)
        return;
    file->setUintItem("ActivityQATime", getDoActivityTime());
    // doLoad reads these values by position, so their order must stay the same.
    file->setStringItem("ActivityQA", SaveFile::combineUintValues({
                                          static_cast<unsigned>(getFinishTimes()),
                                          static_cast<unsigned>(m_rightAnswers),
                                          static_cast<unsigned>(m_experience),
                                          static_cast<unsigned>(m_coins),
                                          static_cast<unsigned>(getActivityAwardsState()),
                                      }));
}

void ActivityQA::doLoad() {
    const SaveFile* file = getSlotSavedToday("ActivityQATime");
    if (!file)
        return;
    const std::vector<unsigned> values = SaveFile::splitUnitValue(file->getStringItem("ActivityQA").c_str());
    // All or nothing: with fewer than five values the day starts from zero.
    if (values.size() < 5)
        return;
    setFinishTimes(static_cast<int>(values[0]));
    m_rightAnswers = static_cast<int>(values[1]);
    m_experience = static_cast<int>(values[2]);
    m_coins = static_cast<int>(values[3]);
    // An unknown state number leaves the award waiting, as the constructor set it.
    if (values[4] <= ACTIVITY_AWARD_RECEIVED)
        setActivityAwardsState(static_cast<ActivityAwardState>(values[4]));
    setDoActivityTime(file->getUintItem("ActivityQATime"));
}
