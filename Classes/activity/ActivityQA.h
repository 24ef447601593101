#pragma once

#include <vector>

#include "activity/ActivityBase.h"
#include "activity/ActivityQADb.h"
#include "save/Savable.h"

// The quiz activity ("ActivityQA"): one question at a time with three answers on shuffled positions. Every
// answer is one run and pays experience and coins, a wrong one half of each; once the day's runs are done an
// award can be received once. Questions are drawn from a pool of the rows not asked yet, which starts full
// again after a restart and is refilled when it runs dry. Saved under "ActivityQATime" and "ActivityQA"
// (finish count, right answers, experience, coins, award state), restored on the same day only.
class ActivityQA final : public Savable, public ActivityBase {
public:
    static constexpr int kAnswerCount = 3;

    ActivityQA();
    ~ActivityQA() override = default;

    // The question asked now; an empty row when the table has none.
    const ActivityQADbInfo& getQuestionDbInfo() const { return m_question; }
    // The position (0 to 2) of the right answer, answer_1.
    int getAnswer() const { return m_answerPosition; }
    // The right answers of the day.
    int getPrecision() const { return m_rightAnswers; }
    // What the day's answers earned.
    int getExperience() const { return m_experience; }
    int getMoney() const { return m_coins; }
    // The full pay of one answer: the day's reference experience and coins times the row's ratios, shared
    // over its runs (0 for a row without runs).
    int getEveryQuestionExperience() const;
    int getEveryQuestionCoin() const;
    // Answers the current question at a position: pays in full when right, half of each when wrong, counts
    // the run and draws the next question. True when right. Once the day's runs are done, or without any
    // question, nothing is paid or counted and the answer is not right.
    bool sendAnswer(unsigned position);
    // Draws the next question out of the pool and places its right answer at random.
    void randomCurQuestionFromDbInfo();

    bool hasReceivableAwards() const override;
    // A full pool, nothing answered, the award waiting, a new question; the screen is told.
    void doReset() override;

    void doSave(SaveFile* file) override;
    void doLoad();

    size_t getPoolSize() const { return m_pool.size(); }

private:
    void fillPool();

    std::vector<ActivityQADbInfo> m_rows;
    std::vector<ActivityQADbInfo> m_pool;
    ActivityQADbInfo m_question;
    int m_answerPosition = 0;
    int m_rightAnswers = 0;
    int m_experience = 0;
    int m_coins = 0;
};
