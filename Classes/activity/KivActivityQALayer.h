#pragma once

#include <array>
#include <string>

#include "activity/ActivityResetEvent.h"
#include "kiv/KivEquipmentCtrl.h"
#include "kiv/KivScreen.h"

namespace ox {
class Control;
class LabelTTF;
}  // namespace ox

class ActivityQA;

// The quiz popup ("activityqa.kivi"): one question at a time with three answers, the day's right answers,
// experience and coins, and the award cell (one festival tea, 40005) received once the day's questions are
// done. An answer shows its right or wrong mark, and the next question comes after a countdown of three
// seconds. While it lives it is the quiz's reset listener.
class KivActivityQALayer final : public KivScreen<KivActivityQALayer>,
                                 public ActivityResetEvent,
                                 public KivEquipmentCtrlDelegate {
public:
    static constexpr int kAnswerCount = 3;
    static constexpr unsigned kAwardItem = 40005;
    static constexpr int kCountdownSeconds = 3;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The popup of the quiz of that id, filled; autoreleased, null when the layout cannot be read. Without
    // the quiz (no internet time yet) it keeps the layout's texts and answers nothing. The caller adds it.
    static KivActivityQALayer* layer(const char* activityId);
    ~KivActivityQALayer() override;

    void updateUi();
    void onActivityReset() override { updateUi(); }
    // Receives the award once the day's questions are done; true then (no tip shows).
    bool onKivEquipmentCtrlSelect(KivEquipmentCtrl* cell) override;

    void onAnswer(ox::Ref* sender, unsigned int controlEvent);
    // Tells the activity list, then removes the popup.
    void onClose(ox::Ref* sender, unsigned int controlEvent);
    // One second of the countdown to the next question.
    void onCountdown(float dt);

    bool isAnswerSent() const { return m_answerSent; }
    ox::Node* getAnswerGroup(int position) const;
    ox::Control* getAnswerButton(int position) const;
    ox::LabelTTF* getAnswerLabel(int position) const;
    ox::Node* getRightMark(int position) const;
    ox::Node* getWrongMark(int position) const;
    ox::LabelTTF* getQuestionLabel() const { return m_question; }
    ox::LabelTTF* getRightAnswersLabel() const { return m_rightAnswers; }
    ox::LabelTTF* getExpLabel() const { return m_exp; }
    ox::LabelTTF* getCoinLabel() const { return m_coin; }
    ox::Node* getCountdown() const { return m_countdown; }
    ox::LabelTTF* getCountdownLabel() const { return m_countdownLabel; }
    ox::Node* getFinished() const { return m_finished; }
    ox::Node* getAwardHint() const { return m_awardHint; }
    KivEquipmentCtrl* getAwardCell() const { return m_awardCell; }

private:
    struct Answer {
        ox::Node* group = nullptr;
        ox::Control* button = nullptr;
        ox::LabelTTF* label = nullptr;
        ox::Node* right = nullptr;
        ox::Node* wrong = nullptr;
    };

    void findNodes();
    void updateTotals();

    ox::Node* m_nodeLeft = nullptr;
    ox::Node* m_nodeRight = nullptr;

    ox::LabelTTF* m_rightAnswers = nullptr;
    KivEquipmentCtrl* m_awardCell = nullptr;
    ox::Node* m_awardHint = nullptr;
    ox::LabelTTF* m_exp = nullptr;
    ox::LabelTTF* m_coin = nullptr;
    ox::LabelTTF* m_question = nullptr;
    std::array<Answer, kAnswerCount> m_answers{};
    ox::Node* m_countdown = nullptr;
    ox::LabelTTF* m_countdownLabel = nullptr;
    ox::Node* m_finished = nullptr;

    bool m_answerSent = false;
    std::string m_activityId;
    // Owned by the activity manager; null without it.
    ActivityQA* m_quiz = nullptr;
};

class KivActivityQALayerLoader final : public KivNodeLoader<KivActivityQALayerLoader, KivActivityQALayer> {};
