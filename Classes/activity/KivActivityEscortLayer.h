#pragma once

#include <array>

#include "kiv/KivScreen.h"

namespace ox {
class LabelTTF;
}  // namespace ox

class ActivityEscort;
class KivTipsCtrl;

// One run of the escort activity ("activity_escort.kivi"): after three waiting seconds the caravan's icon
// travels from one of the eight places to another in 100 one-second steps, and up to four events stop it on
// the way (a fight, fought in a battle or bought off with diamonds, or a lucky coin find). The run counts and
// pays coins and experience when the icon arrives; quitting earlier abandons it (what lucky finds gave and
// diamonds paid stays). While any of its panels is open the run waits. Nothing of a run is saved.
class KivActivityEscortLayer final : public KivScreen<KivActivityEscortLayer> {
public:
    static constexpr int kPlaceCount = 8;
    static constexpr int kSteps = 100;
    static constexpr int kStartDelayTicks = 3;
    static constexpr int kMaxEvents = 4;
    static constexpr float kTickSeconds = 1.0f;
    static constexpr float kDotSpacing = 30;
    static constexpr int kIconZOrder = 100;
    static constexpr const char* kPathDot = "kivi/dt_icon_lujingdian.png";

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The screen with a new route drawn, ticking; autoreleased, null when the layout cannot be read. Without
    // the escort activity (no internet time yet) it shows the layout and never moves. The caller adds it.
    static KivActivityEscortLayer* layer();

    void initialize();
    // The day's runs and the steps left.
    void updateUI();
    void onEnter() override;

    // One second of the run.
    void onTimeUpdate(float dt);

    void onClose(ox::Ref* sender, unsigned int controlEvent);
    void onCloseFightUi(ox::Ref* sender, unsigned int controlEvent);
    void onCloseFinishUI(ox::Ref* sender, unsigned int controlEvent);
    void onCloseQuitUI(ox::Ref* sender, unsigned int controlEvent);
    void onCloseLuckyUI(ox::Ref* sender, unsigned int controlEvent);
    void onLuckyOk(ox::Ref* sender, unsigned int controlEvent);
    void onQuit(ox::Ref* sender, unsigned int controlEvent);
    void onFight(ox::Ref* sender, unsigned int controlEvent);
    void onPayGold(ox::Ref* sender, unsigned int controlEvent);

    int getStepsLeft() const { return m_stepsLeft; }
    int getEventCount() const { return m_eventCount; }
    bool isPaused() const { return m_paused; }
    ox::Vec2 getStepVector() const { return m_step; }
    ox::Node* getPlayerIcon() const { return m_playerIcon; }
    ox::Node* getEscortContent() const { return m_escortContent; }
    ox::Node* getPlace(int place) const;
    ox::Node* getFightUi() const { return m_fightUi; }
    ox::Node* getLuckyUi() const { return m_luckyUi; }
    ox::Node* getQuitUi() const { return m_quitUi; }
    ox::Node* getFinishUi() const { return m_finishUi; }
    KivTipsCtrl* getTipsCtrl() const { return m_tipsCtrl; }

private:
    void drawRoute();
    void addPathDot(const ox::Vec2& position);
    void updateEscortInfo();
    void triggerEvent();
    void finishRun();
    // Shows or hides a panel; the run waits while any panel is open.
    void showPanel(ox::Node* panel, bool shown);
    void leave();

    ox::Node* m_playerIcon = nullptr;
    ox::LabelTTF* m_name = nullptr;
    ox::Node* m_escortContent = nullptr;
    ox::Node* m_luckyUi = nullptr;
    ox::LabelTTF* m_luckyCoin = nullptr;
    ox::Node* m_quitUi = nullptr;
    ox::Node* m_fightUi = nullptr;
    ox::LabelTTF* m_payGold = nullptr;
    ox::Node* m_finishUi = nullptr;
    ox::LabelTTF* m_rewardCoin = nullptr;
    ox::LabelTTF* m_rewardExp = nullptr;
    KivTipsCtrl* m_tipsCtrl = nullptr;
    ox::LabelTTF* m_finishTimes = nullptr;
    ox::LabelTTF* m_leftSeconds = nullptr;
    std::array<ox::Node*, kPlaceCount> m_places{};

    // Owned by the activity manager; null without it.
    ActivityEscort* m_escort = nullptr;
    int m_stepsLeft = kSteps;
    int m_startDelay = kStartDelayTicks;
    int m_eventCount = 0;
    bool m_paused = false;
    ox::Vec2 m_step;
};

class KivActivityEscortLayerLoader final
    : public KivNodeLoader<KivActivityEscortLayerLoader, KivActivityEscortLayer> {};
