/*
 * Checks a quiz in which an answer is a run: it pays experience and coins at once, a wrong one
 * half, and the next question is drawn from a pool that shrinks until it is refilled. Making the
 * quiz already draws a question and the button of the right answer, so a test that fixes the
 * random rolls queues them before it calls make. The day's totals and the time of the last run are
 * saved, and a quiz built on a later day starts from zero.
 */
#include "activity/ActivityQA.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activity/ActivityResetEvent.h"
#include "game/RandomTestSupport.h"
#include "game/activity/ActivityTestSupport.h"
#include "save/SaveFile.h"

namespace {

// answer_1 is the right answer in each row; its button is rolled, so getAnswer returns a position
// and not a column. Four questions leave a pool of 3 after the first draw.
const char* const kQuestions =
    "CREATE TABLE activity_q_a(question TEXT, answer_1 TEXT, answer_2 TEXT, answer_3 TEXT);"
    "INSERT INTO activity_q_a VALUES ('Q0', 'right0', 'b0', 'c0'), ('Q1', 'right1', 'b1', 'c1'),"
    " ('Q2', 'right2', 'b2', 'c2'), ('Q3', 'right3', 'b3', 'c3');";

class Resets final : public ActivityResetEvent {
public:
    void onActivityReset() override { ++count; }
    int count = 0;
};

class ActivityQATest : public activitytest::ActivityFixture {
protected:
    void SetUp() override {
        activitytest::ActivityFixture::SetUp();
        startActivities(kQuestions);
    }
};

// Level 5 pays 301 experience and 2002 coins a day; the quiz's three runs at ratios 0.5 and 1 pay 50 and 667
// an answer, and a wrong answer the integer halves 25 and 333.
TEST_F(ActivityQATest, EveryAnswerIsARunAndAWrongOnePaysHalf) {
    randomtest::ScriptedRolls rolls;
    rolls.index(4, 2);  // the first question: Q2
    rolls.index(3, 1);  // answer_1 on the middle button
    auto quiz = make<ActivityQA>("ActivityQA");
    EXPECT_STREQ(quiz->getQuestionDbInfo().question, "Q2");
    EXPECT_EQ(quiz->getAnswer(), 1);
    EXPECT_EQ(quiz->getPoolSize(), 3u);
    EXPECT_EQ(quiz->getActivityAwardsState(), ACTIVITY_AWARD_WAITING);
    EXPECT_EQ(quiz->getEveryQuestionExperience(), 50);
    EXPECT_EQ(quiz->getEveryQuestionCoin(), 667);

    struct Answer {
        unsigned position;
        int nextQuestion;  // of the pool left
        int nextPosition;
        bool right;
        int coins, experience, rightAnswers;
    };
    // nextQuestion counts within the questions still unasked: after Q2 the pool is Q0, Q1, Q3, so
    // index 0 gives Q0, and then index 1 of Q1, Q3 gives Q3. The amounts are running sums: 667,
    // then 667 + 333 = 1000, then 1000 + 667 = 1667 coins, and 50, 75, 125 experience.
    const Answer answers[] = {
        {1, 0, 2, true, 667, 50, 1},    // next: Q0 with answer_1 last
        {0, 1, 0, false, 1000, 75, 1},  // next: Q3 (pool Q1, Q3)
        {0, 0, 0, true, 1667, 125, 2},  // the day's last answer still draws: Q1
    };
    const int startExp = heroExp();
    const char* const nextQuestions[] = {"Q0", "Q3", "Q1"};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Answer& a = answers[i];
        if (quiz->getPoolSize() > 1)  // a single question takes no roll
            rolls.index(static_cast<int>(quiz->getPoolSize()), a.nextQuestion);
        rolls.index(3, a.nextPosition);
        EXPECT_EQ(quiz->sendAnswer(a.position), a.right);
        EXPECT_EQ(box->getCoin(), a.coins);
        EXPECT_EQ(quiz->getMoney(), a.coins);
        EXPECT_EQ(quiz->getExperience(), a.experience);
        EXPECT_EQ(heroExp() - startExp, a.experience);
        EXPECT_EQ(quiz->getPrecision(), a.rightAnswers);
        EXPECT_EQ(quiz->getFinishTimes(), static_cast<int>(i) + 1);
        EXPECT_STREQ(quiz->getQuestionDbInfo().question, nextQuestions[i]);
        EXPECT_EQ(quiz->getAnswer(), a.nextPosition);
    }
    EXPECT_EQ(rolls.pending(), 0u);
    EXPECT_EQ(quiz->getContribution(), 6);
    EXPECT_TRUE(quiz->hasReceivableAwards());

    // The day is done: a further answer pays and counts nothing.
    EXPECT_FALSE(quiz->sendAnswer(static_cast<unsigned>(quiz->getAnswer())));
    // The refused answer named the right button, so it is the used-up runs that stop the payment.
    EXPECT_EQ(box->getCoin(), 1667);
    EXPECT_EQ(quiz->getFinishTimes(), 3);
    quiz->setActivityAwardsState(ACTIVITY_AWARD_RECEIVED);
    EXPECT_FALSE(quiz->hasReceivableAwards());
}

TEST_F(ActivityQATest, ADryPoolStartsFullAgainAndANewDayResetsTheQuiz) {
    auto quiz = make<ActivityQA>("ActivityQA");
    // Making the quiz drew one of the four questions, so three more draws empty the pool; the next
    // one refills it to 4 and takes one, leaving 3.
    for (int draw = 0; draw < 3; ++draw)
        quiz->randomCurQuestionFromDbInfo();
    EXPECT_EQ(quiz->getPoolSize(), 0u);  // all four asked
    quiz->randomCurQuestionFromDbInfo();
    EXPECT_EQ(quiz->getPoolSize(), 3u);

    quiz->sendAnswer(0);
    quiz->sendAnswer(1);
    Resets resets;
    quiz->setActivityResetEvent(&resets);
    quiz->reset();
    EXPECT_EQ(resets.count, 1);
    EXPECT_EQ(quiz->getFinishTimes(), 0);
    EXPECT_EQ(quiz->getPrecision(), 0);
    EXPECT_EQ(quiz->getMoney(), 0);
    EXPECT_EQ(quiz->getExperience(), 0);
    EXPECT_EQ(quiz->getActivityAwardsState(), ACTIVITY_AWARD_WAITING);
    // The two answers had drawn the pool down from 3 to 1, so 3 means the reset refills it before
    // drawing.
    EXPECT_EQ(quiz->getPoolSize(), 3u);
    EXPECT_NE(quiz->getQuestionDbInfo().question[0], '\0');
}

TEST_F(ActivityQATest, TheDaysAnswersComeBackOnTheSameDayOnly) {
    auto quiz = make<ActivityQA>("ActivityQA");
    quiz->sendAnswer(static_cast<unsigned>(quiz->getAnswer()));
    // One button past the right one, wrapped to 0..2, is a wrong answer wherever the right one
    // lies.
    quiz->sendAnswer(static_cast<unsigned>(quiz->getAnswer() + 1) % 3);
    const unsigned runTime = quiz->getDoActivityTime();
    SaveFile* file = saveAndReopen();
    // Runs, right answers, experience 50 + 25 and coins 667 + 333 come first, in that order.
    EXPECT_EQ(file->getStringItem("ActivityQA"), "2#1#75#1000#1");
    EXPECT_EQ(file->getUintItem("ActivityQATime"), runTime);
    quiz.reset();

    wait(3600);
    quiz = make<ActivityQA>("ActivityQA");
    EXPECT_EQ(quiz->getFinishTimes(), 2);
    EXPECT_EQ(quiz->getPrecision(), 1);
    EXPECT_EQ(quiz->getExperience(), 75);
    EXPECT_EQ(quiz->getMoney(), 1000);
    EXPECT_EQ(quiz->getDoActivityTime(), runTime);
    EXPECT_EQ(quiz->getPoolSize(), 3u);  // the pool is not saved
    quiz.reset();

    wait(86400);
    quiz = make<ActivityQA>("ActivityQA");
    EXPECT_EQ(quiz->getFinishTimes(), 0);
    EXPECT_EQ(quiz->getMoney(), 0);
}

TEST_F(ActivityQATest, AShortSavedListIsIgnored) {
    SaveFile* file = SaveFile::getInstance();
    // The stored time is today's, so the date is no reason to drop the list; its four values where
    // a full save has five are, and none of them is taken over.
    file->setUintItem("ActivityQATime", user->getInternetTime());
    file->setStringItem("ActivityQA", "2#1#75#1000");
    file->writeMd5();
    auto quiz = make<ActivityQA>("ActivityQA");
    EXPECT_EQ(quiz->getFinishTimes(), 0);
    EXPECT_EQ(quiz->getActivityAwardsState(), ACTIVITY_AWARD_WAITING);
}

TEST_F(ActivityQATest, WithoutQuestionsThereIsNothingToAnswer) {
    struct Case {
        const char* sql;
        const char* line;
    };
    const Case cases[] = {
        {"", "no such table: activity_q_a"},
        {"CREATE TABLE activity_q_a(question TEXT, answer_1 TEXT, answer_2 TEXT, answer_3 TEXT);",
         "activity_q_a has no questions"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        package(activitytest::activitySql() + c.sql + rewardtest::storyAndLocksSql({}, {}));
        Db3Reader::resetCopiedFlag();
        // Fetched before the capture starts, so that the single line counted below comes from the
        // quiz.
        const ActivityMainDbInfo quizRow = row("ActivityQA");
        gametest::LogCapture log;
        ActivityQA quizObject;
        ActivityQA* quiz = &quizObject;
        quiz->setActivityDbInfo(quizRow);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(c.line), std::string::npos) << log.lines()[0];
        EXPECT_STREQ(quiz->getQuestionDbInfo().question, "");
        // With no question drawn, button 0 is not taken as the right one: no run is counted and
        // nothing is paid.
        EXPECT_FALSE(quiz->sendAnswer(0));
        EXPECT_EQ(quiz->getFinishTimes(), 0);
        EXPECT_EQ(box->getCoin(), 0);
    }
}

}  // namespace
