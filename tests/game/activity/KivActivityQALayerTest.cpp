/*
 * Plays the quiz popup through a day: answers, countdown, finished view, award, new day and
 * closing. The quiz object holds the state and tells the tests which position is right; the popup
 * is checked against it. The countdown is advanced by calling onCountdown(1) by hand, so no real
 * time passes. A question has to be answered and its countdown used up before the next one can be
 * answered.
 */
#include "activity/KivActivityQALayer.h"

#include <gtest/gtest.h>

#include <string>

#include "activity/ActivityQA.h"
#include "controls/Control.h"
#include "game/activity/ActivityScreenTestSupport.h"
#include "label/LabelTTF.h"

namespace {

using activitytest::InfoChanges;

// In each row the first answer is the right one. The popup shows it at the position given by the
// quiz's getAnswer(), not necessarily first. There are four questions, one more than a day asks.
const char* const kQuestions =
    "CREATE TABLE activity_q_a(question TEXT, answer_1 TEXT, answer_2 TEXT, answer_3 TEXT);"
    "INSERT INTO activity_q_a VALUES ('Q0', 'right0', 'b0', 'c0'), ('Q1', 'right1', 'b1', 'c1'),"
    " ('Q2', 'right2', 'b2', 'c2'), ('Q3', 'right3', 'b3', 'c3');";

// The quiz of the fixture: three questions a day, 50 experience and 667 coins for a right answer at level 5.
class KivActivityQALayerTest : public activitytest::ActivityScreenFixture {
protected:
    void SetUp() override {
        ActivityScreenFixture::SetUp();
        start(kQuestions);
        quiz = activity<ActivityQA>("ActivityQA");
        ASSERT_NE(quiz, nullptr);
    }

    // Makes a new popup on each call and does not close an earlier one.
    KivActivityQALayer* open() { return show(KivActivityQALayer::layer("ActivityQA")); }

    // The question shown and its answers, as the quiz holds them now.
    void expectQuestion(KivActivityQALayer* popup, int number) {
        // Describes a question not yet answered: buttons enabled, no marks, countdown hidden and
        // set back to 3. It fits only straight after opening, after a countdown has run out or
        // after a reset.
        const ActivityQADbInfo& q = quiz->getQuestionDbInfo();
        EXPECT_EQ(popup->getQuestionLabel()->getString(), std::to_string(number) + "." + q.question);
        const int right = quiz->getAnswer();
        const std::string others[] = {q.answer2, q.answer3};
        int other = 0;
        for (int i = 0; i < KivActivityQALayer::kAnswerCount; ++i) {
            SCOPED_TRACE(i);
            // The wrong answers fill the remaining positions in table order. With the right one at
            // position 1 the labels read answer2, answer1, answer3. `other` moves on only at a
            // wrong position, since the conditional evaluates just one of its branches.
            EXPECT_EQ(popup->getAnswerLabel(i)->getString(), i == right ? q.answer1 : others[other++]);
            EXPECT_TRUE(popup->getAnswerButton(i)->isEnabled());
            EXPECT_TRUE(popup->getAnswerGroup(i)->isVisible());
            EXPECT_FALSE(popup->getRightMark(i)->isVisible());
            EXPECT_FALSE(popup->getWrongMark(i)->isVisible());
        }
        EXPECT_FALSE(popup->getCountdown()->isVisible());
        EXPECT_EQ(popup->getCountdownLabel()->getString(), "3");
        EXPECT_FALSE(popup->isAnswerSent());
    }

    // Answers at the position, then lets the countdown run out.
    static void answerAndWait(KivActivityQALayer* popup, int position) {
        // The position may be right or wrong; either way the answer uses up one of the day's
        // questions, and the third tick brings the next question or the finished view.
        popup->onAnswer(popup->getAnswerButton(position), 0);
        for (int i = 0; i < KivActivityQALayer::kCountdownSeconds; ++i)
            popup->onCountdown(1);
    }

    ActivityQA* quiz = nullptr;
};

TEST_F(KivActivityQALayerTest, AnAnswerCountsOnceShowsItsMarkAndTheNextQuestionComesAfterThreeSeconds) {
    KivActivityQALayer* popup = open();
    ASSERT_NE(popup, nullptr);
    expectQuestion(popup, 1);
    EXPECT_EQ(quiz->getActivityResetEvent(), popup);
    EXPECT_EQ(popup->getAwardCell()->getItemId(), KivActivityQALayer::kAwardItem);
    EXPECT_FALSE(popup->getAwardHint()->isVisible());

    // Kept in a variable because the marks of this position are checked again after the answer has
    // been sent.
    const int right = quiz->getAnswer();
    popup->onAnswer(popup->getAnswerButton(right), 0);
    popup->onAnswer(popup->getAnswerButton(right), 0);  // a second tap before the next question
    EXPECT_EQ(quiz->getFinishTimes(), 1);
    EXPECT_TRUE(popup->getRightMark(right)->isVisible());
    EXPECT_FALSE(popup->getWrongMark(right)->isVisible());
    for (int i = 0; i < KivActivityQALayer::kAnswerCount; ++i)
        EXPECT_FALSE(popup->getAnswerButton(i)->isEnabled()) << i;
    // The second number counts the answers given so far, not the day's three questions, so it
    // reads 1/1 here and 1/2 after the wrong answer below.
    EXPECT_EQ(popup->getRightAnswersLabel()->getString(), "1/1");
    EXPECT_EQ(popup->getExpLabel()->getString(), "50");
    EXPECT_EQ(popup->getCoinLabel()->getString(), "667");
    EXPECT_TRUE(popup->getCountdown()->isVisible());

    // Two ticks bring the countdown from 3 to 1. The mark has to stay until the third tick, which
    // brings the next question.
    popup->onCountdown(1);
    popup->onCountdown(1);
    EXPECT_EQ(popup->getCountdownLabel()->getString(), "1");
    EXPECT_TRUE(popup->getRightMark(right)->isVisible());
    popup->onCountdown(1);
    expectQuestion(popup, 2);

    // A wrong answer pays half.
    const int wrong = (quiz->getAnswer() + 1) % KivActivityQALayer::kAnswerCount;
    // The position after the right one is always a wrong one; the modulo wraps it, so right 2
    // gives (2 + 1) % 3 = 0.
    popup->onAnswer(popup->getAnswerButton(wrong), 0);
    EXPECT_TRUE(popup->getWrongMark(wrong)->isVisible());
    EXPECT_EQ(popup->getRightAnswersLabel()->getString(), "1/2");
    // The totals add up over the answers: 50 + 25 = 75 experience, and 667 plus half of 667, with
    // the half coin dropped, is 1000.
    EXPECT_EQ(popup->getExpLabel()->getString(), "75");
    EXPECT_EQ(popup->getCoinLabel()->getString(), "1000");
}

TEST_F(KivActivityQALayerTest, AfterTheDaysLastAnswerTheFinishedViewOffersTheAwardOnce) {
    KivActivityQALayer* popup = open();
    ASSERT_NE(popup, nullptr);
    // Not done yet: the cell only shows its tip.
    EXPECT_FALSE(popup->onKivEquipmentCtrlSelect(popup->getAwardCell()));
    // The right position is asked anew in each round, as it belongs to the current question.
    for (int i = 0; i < 3; ++i)
        answerAndWait(popup, quiz->getAnswer());
    EXPECT_FALSE(popup->getQuestionLabel()->isVisible());
    for (int i = 0; i < KivActivityQALayer::kAnswerCount; ++i)
        EXPECT_FALSE(popup->getAnswerGroup(i)->isVisible()) << i;
    EXPECT_TRUE(popup->getFinished()->isVisible());
    EXPECT_TRUE(popup->getAwardHint()->isVisible());
    EXPECT_EQ(popup->getRightAnswersLabel()->getString(), "3/3");

    // The cell returns true only when the award is handed over. The second tap returns false and
    // the box stays at one item.
    EXPECT_TRUE(popup->onKivEquipmentCtrlSelect(popup->getAwardCell()));
    EXPECT_EQ(box->getItemCount(KivActivityQALayer::kAwardItem), 1);
    EXPECT_EQ(quiz->getActivityAwardsState(), ACTIVITY_AWARD_RECEIVED);
    EXPECT_FALSE(popup->getAwardHint()->isVisible());
    EXPECT_FALSE(popup->onKivEquipmentCtrlSelect(popup->getAwardCell()));
    EXPECT_EQ(box->getItemCount(KivActivityQALayer::kAwardItem), 1);

    // Opened again the same day, the hint stays away: the award is taken.
    KivActivityQALayer* again = open();
    // A new popup takes both the finished view and the received award from the quiz, so nothing
    // depends on the first popup's own state.
    EXPECT_TRUE(again->getFinished()->isVisible());
    EXPECT_FALSE(again->getAwardHint()->isVisible());
}

// A new day while the finished view shows brings the questions back.
TEST_F(KivActivityQALayerTest, ANewDayBringsTheQuestionsBack) {
    KivActivityQALayer* popup = open();
    ASSERT_NE(popup, nullptr);
    // Position 0 is tapped whichever answer is right, because the day ends after three answers of
    // either kind.
    for (int i = 0; i < 3; ++i)
        answerAndWait(popup, 0);
    ASSERT_TRUE(popup->getFinished()->isVisible());
    // The open popup hears of this through the reset listener it registered, and goes back to
    // question 1 and a count of 0/0 without being opened again.
    quiz->reset();
    EXPECT_FALSE(popup->getFinished()->isVisible());
    EXPECT_TRUE(popup->getQuestionLabel()->isVisible());
    expectQuestion(popup, 1);
    EXPECT_EQ(popup->getRightAnswersLabel()->getString(), "0/0");
}

TEST_F(KivActivityQALayerTest, ClosingTellsTheListAndStopsListening) {
    InfoChanges changes;
    // This listener is local to the test, so it is removed from the quiz before the test ends.
    quiz->setActivityInfoChangeEvent(&changes);
    KivActivityQALayer* popup = open();
    ASSERT_NE(popup, nullptr);
    popup->onClose(nullptr, 0);
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(popup->getParent(), nullptr);
    // The popup may be read for its parent up to here, but not after this turn. Only then is the
    // quiz checked for having no reset listener left.
    ox::Director::getInstance()->mainLoop();
    EXPECT_EQ(quiz->getActivityResetEvent(), nullptr);
    quiz->setActivityInfoChangeEvent(nullptr);

    // Without the quiz the popup keeps the layout's texts.
    KivActivityQALayer* none = show(KivActivityQALayer::layer("ActivityNone"));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->getQuestionLabel()->getString(), "");
    // With no quiz behind the popup the tap is ignored, so it does not count as sent.
    none->onAnswer(none->getAnswerButton(0), 0);
    EXPECT_FALSE(none->isAnswerSent());
}

}  // namespace
