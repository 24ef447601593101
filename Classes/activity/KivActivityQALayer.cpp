/*
 * Shows the quiz one question at a time and lets the player collect its award. layer() finds the
 * quiz by id, listens for its reset, resolves the tagged nodes and fills them. An answer then goes
 * from onAnswer() to the quiz, its mark is shown, and onCountdown() ticks until updateUi() draws
 * the next question or the finished view. m_answerSent blocks further answers between the tap and
 * that redraw. The award takes its own path, from a tap on the cell to onKivEquipmentCtrlSelect().
 */
#include "activity/KivActivityQALayer.h"

#include <cstdlib>

#include "BItemBox.h"
#include "Helper.h"
#include "activity/ActivityQA.h"
#include "activity/ActivityUi.h"
#include "base/Log.h"
#include "controls/Control.h"
#include "kiv/KivChildByTags.h"
#include "label/LabelTTF.h"
#include "shop/ShopUi.h"

namespace {

// Under each answer group.
constexpr int kAnswerButtonTag = 0;
constexpr int kAnswerLabelTag = 2;
constexpr int kRightMarkTag = 3;
constexpr int kWrongMarkTag = 4;
// Under node_right: the question 0, the answers 1 to 3, the countdown 4, the finished view 5.
constexpr int kQuestionTag = 0;
constexpr int kFirstAnswerTag = 1;
constexpr int kCountdownTag = 4;
constexpr int kFinishedTag = 5;

}  // namespace

const std::vector<KivActivityQALayer::Member> KivActivityQALayer::kMembers = {
    KIV_MEMBER("node_left", m_nodeLeft),
    KIV_MEMBER("node_right", m_nodeRight),
};

const std::vector<KivSelector> KivActivityQALayer::kSelectors = {
    KIV_SELECTOR("on_close", onClose),
    KIV_SELECTOR("on_answer", onAnswer),
};

// A null id is stored as an empty string. The id is kept in the popup because the destructor needs
// it to stop listening. findNodes() has to run before the award cell is set up and before
// updateUi(), since both use the nodes it finds.
KivActivityQALayer* KivActivityQALayer::layer(const char* activityId) {
    KivActivityQALayer* popup = fromLayout("activityqa.kivi");
    if (!popup)
        return nullptr;
    popup->m_activityId = activityId ? activityId : "";
    popup->m_quiz = activityui::find<ActivityQA>(popup->m_activityId.c_str());
    activityui::listenToReset(popup->m_quiz, popup);
    popup->findNodes();
    if (popup->m_awardCell) {
        popup->m_awardCell->initialize(kAwardItem, 1, true, true, false, true, true, false);
        // Taps on the cell now arrive at onKivEquipmentCtrlSelect().
        popup->m_awardCell->setDelegate(popup);
    }
    popup->updateUi();
    return popup;
}

KivActivityQALayer::~KivActivityQALayer() {
    activityui::stopListeningToReset(m_activityId.c_str(), m_quiz, this);
}

// Each list is a path of tags going down from the given node: {2, 3} is the child with tag 3 under
// the child with tag 2. Parts that are not found are logged and the popup opens all the same.
void KivActivityQALayer::findNodes() {
    m_rightAnswers = kiv::childByTags<ox::LabelTTF>(m_nodeLeft, {0, 0});
    m_awardCell = kiv::childByTags<KivEquipmentCtrl>(m_nodeLeft, {1, 1});
    m_awardHint = kiv::childByTags(m_nodeLeft, {1, 2});
    m_exp = kiv::childByTags<ox::LabelTTF>(m_nodeLeft, {2, 2});
    m_coin = kiv::childByTags<ox::LabelTTF>(m_nodeLeft, {2, 3});
    m_question = kiv::childByTags<ox::LabelTTF>(m_nodeRight, {kQuestionTag});
    for (int i = 0; i < kAnswerCount; ++i) {
        Answer& answer = m_answers[static_cast<size_t>(i)];
        answer.group = kiv::childByTags(m_nodeRight, {kFirstAnswerTag + i});
        answer.button = kiv::childByTags<ox::Control>(answer.group, {kAnswerButtonTag});
        answer.label = kiv::childByTags<ox::LabelTTF>(answer.group, {kAnswerLabelTag});
        answer.right = kiv::childByTags(answer.group, {kRightMarkTag});
        answer.wrong = kiv::childByTags(answer.group, {kWrongMarkTag});
        if (!answer.button || !answer.label || !answer.right || !answer.wrong)
            ox::logError("KivActivityQALayer: answer group %d lacks its button, label or marks (tags 0, 2, 3, 4)",
                         i);
    }
    m_countdown = kiv::childByTags(m_nodeRight, {kCountdownTag});
    m_countdownLabel = kiv::childByTags<ox::LabelTTF>(m_countdown, {0});
    m_finished = kiv::childByTags(m_nodeRight, {kFinishedTag});
    if (!m_rightAnswers || !m_awardCell || !m_awardHint || !m_exp || !m_coin || !m_question || !m_countdownLabel ||
        !m_finished)
        ox::logError("KivActivityQALayer: node_left or node_right lacks a tagged part");
}

// Positions count from 0 on screen and say nothing about which answer is right; outside 0 to 2 the
// result is null, as in the four getters below.
ox::Node* KivActivityQALayer::getAnswerGroup(int position) const {
    return position >= 0 && position < kAnswerCount ? m_answers[static_cast<size_t>(position)].group : nullptr;
}
ox::Control* KivActivityQALayer::getAnswerButton(int position) const {
    return position >= 0 && position < kAnswerCount ? m_answers[static_cast<size_t>(position)].button : nullptr;
}
ox::LabelTTF* KivActivityQALayer::getAnswerLabel(int position) const {
    return position >= 0 && position < kAnswerCount ? m_answers[static_cast<size_t>(position)].label : nullptr;
}
ox::Node* KivActivityQALayer::getRightMark(int position) const {
    return position >= 0 && position < kAnswerCount ? m_answers[static_cast<size_t>(position)].right : nullptr;
}
ox::Node* KivActivityQALayer::getWrongMark(int position) const {
    return position >= 0 && position < kAnswerCount ? m_answers[static_cast<size_t>(position)].wrong : nullptr;
}

// Needs m_quiz, which both callers check first. The first label reads as right answers out of
// those given, such as "3/4", and not out of the day's total.
void KivActivityQALayer::updateTotals() {
    shopui::showText(m_rightAnswers,
                     formatTextString("%d/%d", m_quiz->getPrecision(), m_quiz->getFinishTimes()));
    shopui::showNumber(m_exp, m_quiz->getExperience());
    shopui::showNumber(m_coin, m_quiz->getMoney());
}

// Draws the state of the quiz from scratch, as a question or as the finished view, so it serves
// the first fill, the end of a countdown and a daily reset alike.
void KivActivityQALayer::updateUi() {
    if (!m_quiz)
        return;
    if (m_quiz->getFinishTimes() < m_quiz->getActivityDbInfo().totalTimes) {
        updateTotals();
        const ActivityQADbInfo& question = m_quiz->getQuestionDbInfo();
        // The number is that of the question now asked: after 4 finished ones it reads "5.".
        shopui::showText(m_question, formatTextString("%d.%s", m_quiz->getFinishTimes() + 1, question.question));
        // The right answer at its position, the other two after it in position order.
        const int right = m_quiz->getAnswer();
        // answer1 is the right one in the data and is placed at position right. With right = 1 the
        // labels read answer2, answer1, answer3. The position has to lie within 0 to 2, or the
        // loop would take a third entry from these two.
        const char* others[] = {question.answer2, question.answer3};
        int other = 0;
        for (int i = 0; i < kAnswerCount; ++i)
            shopui::showText(m_answers[static_cast<size_t>(i)].label,
                             i == right ? question.answer1 : others[other++]);
        // A new day may bring the questions back over the finished view.
        shopui::setShown(m_question, true);
        shopui::setShown(m_finished, false);
        // Answers are accepted again from here. The finished view leaves the flag alone, as its
        // answer groups are hidden.
        m_answerSent = false;
        for (Answer& answer : m_answers) {
            shopui::setShown(answer.group, true);
            if (answer.button)
                answer.button->setEnabled(true);
            shopui::setShown(answer.right, false);
            shopui::setShown(answer.wrong, false);
        }
        shopui::setShown(m_awardHint, false);
    } else {
        updateTotals();
        // The hint invites to take the award, so it shows only while the award waits.
        shopui::setShown(m_awardHint, m_quiz->getActivityAwardsState() == ACTIVITY_AWARD_WAITING);
        shopui::setShown(m_question, false);
        for (Answer& answer : m_answers)
            shopui::setShown(answer.group, false);
        shopui::setShown(m_finished, true);
    }
    shopui::setShown(m_countdown, false);
    // This text is also the counter that onCountdown() reads back, so it must be a plain number
    // and has to be reset before the next answer.
    shopui::showText(m_countdownLabel, "3");
}

// The flag stops a second answer to the same question, and disabling the buttons makes that
// visible. The quiz judges the chosen position, and only the mark of that position is shown. The
// totals are redrawn at once, while the question stays until the countdown ends.
void KivActivityQALayer::onAnswer(ox::Ref* sender, unsigned int controlEvent) {
    (void)controlEvent;
    if (m_answerSent || !m_quiz)
        return;
    m_answerSent = true;
    int chosen = 0;
    for (int i = 0; i < kAnswerCount; ++i) {
        Answer& answer = m_answers[static_cast<size_t>(i)];
        if (answer.button)
            answer.button->setEnabled(false);
        if (sender && sender == answer.button)
            chosen = i;
    }
    const bool right = m_quiz->sendAnswer(static_cast<unsigned>(chosen));
    const Answer& answer = m_answers[static_cast<size_t>(chosen)];
    shopui::setShown(right ? answer.right : answer.wrong, true);
    updateTotals();
    shopui::setShown(m_countdown, true);
    schedule(&KivActivityQALayer::onCountdown, 1.0f);
}

void KivActivityQALayer::onCountdown(float dt) {
    (void)dt;
    // The time left lives in the label alone. From "3" the ticks give 2, 1 and 0, so the next
    // question comes with the third. Without a label the fallback of 1 gives 0, and the first tick
    // ends the wait.
    const int left = (m_countdownLabel ? std::atoi(m_countdownLabel->getString().c_str()) : 1) - 1;
    shopui::showNumber(m_countdownLabel, left);
    if (left > 0)
        return;
    // The timer has to stop here, as updateUi() puts the label back to "3" and further ticks would
    // count down again under the new question.
    unschedule(&KivActivityQALayer::onCountdown);
    updateUi();
}

// Gives the award only for this popup's own cell, while the award is waiting and the quiz reports
// its mission complete; otherwise it returns false and changes nothing.
bool KivActivityQALayer::onKivEquipmentCtrlSelect(KivEquipmentCtrl* cell) {
    if (!m_quiz || cell != m_awardCell || m_quiz->getActivityAwardsState() != ACTIVITY_AWARD_WAITING ||
        !m_quiz->isMissionComplete())
        return false;
    // The state changes before the item is added, so another tap on the cell fails the check above
    // and adds no second item.
    m_quiz->setActivityAwardsState(ACTIVITY_AWARD_RECEIVED);
    if (BItemBox* box = BItemBox::getInstance())
        box->addItem(kAwardItem, 1, true);
    cell->doReceiveAwardEffect();
    shopui::setShown(m_awardHint, false);
    return true;
}

void KivActivityQALayer::onClose(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    // m_quiz is read before the removal, which may destroy the popup.
    activityui::tellInfoChange(m_quiz);
    removeFromParent();
}
