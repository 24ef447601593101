#pragma once

#include <array>
#include <vector>

#include "battle/MonsterTeamDb.h"
#include "kiv/KivScreen.h"

namespace ox {
class ControlButton;
class LabelTTF;
class ScrollView;
}  // namespace ox

class KivClearLevelItemBase;
class KivPowerCtrl;
class KivTipsCtrl;

// The sweep of a three-star level ("clear_level.kivi"): the level's monster teams are fought automatically,
// one after another in real time, over one or five passes, each battle taking a time by the size of its team
// and granting the team's rewards as it ends. A log of passes and battles scrolls along; the sweep can be
// stopped (the battle under way is dropped) or finished at once for diamonds, one battle a tick. It runs only
// while the popup is on the stage.
class KivClearLevelLayer final : public KivScreen<KivClearLevelLayer> {
public:
    static constexpr float kUpdateSeconds = 0.1f;
    static constexpr int kFivePasses = 5;
    static constexpr int kQuickBuyZOrder = 1;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // Null when the layout cannot be read; the caller adds it.
    static KivClearLevelLayer* layer(unsigned levelId);

    // A battle's seconds by the team's number of monsters: 30 below four, 45, 75 and 105 for four to six.
    static int battleSeconds(const MonsterTeamDbInfo& team);
    // The coins and the value of the likely items one battle gives on average over the teams, the base of the
    // price; 0 without teams.
    static int coinsPerTeam(const std::vector<MonsterTeamDbInfo>& teams);
    // The diamonds that finish the sweep now: a thousand coins a diamond, rounded up.
    static int diamondPrice(int coinsPerTeam, int teams, int passes, int battlesStarted);

    void onEnter() override;
    void onExit() override;

    void onCancel(ox::Ref* sender, unsigned int controlEvent);
    void onStart(ox::Ref* sender, unsigned int controlEvent);
    void onStop(ox::Ref* sender, unsigned int controlEvent);
    void onCompleteByDiamond(ox::Ref* sender, unsigned int controlEvent);
    void onSelectOneTime(ox::Ref* sender, unsigned int controlEvent);
    void onSelectFiveTime(ox::Ref* sender, unsigned int controlEvent);

    void updateUi();

    unsigned getLevelId() const { return m_levelId; }
    const std::vector<MonsterTeamDbInfo>& getTeams() const { return m_teams; }
    int getPasses() const { return m_passes; }
    bool isRunning() const { return m_running; }
    int getBattlesStarted() const { return m_battlesStarted; }
    int getPrice() const { return m_price; }
    unsigned getStartTime() const { return m_startTime; }
    bool isPaid() const { return m_paid; }
    // Seconds of one pass, and of all passes.
    int getPassSeconds() const;
    int getTotalSeconds() const { return getPassSeconds() * m_passes; }
    const std::vector<KivClearLevelItemBase*>& getRows() const { return m_rows; }
    ox::LabelTTF* getLabel(const char* member) const;
    ox::Node* getContainer(const char* member) const;
    ox::ScrollView* getScrollView() const { return m_scrollView; }
    KivTipsCtrl* getTips() const { return m_tipsCtrl; }

private:
    void initialize();
    void onTick(float dt);
    // Seconds from the sweep's start to the start of battle n (counted from 0 over every pass).
    int battleStartSeconds(int n) const;
    int teamCount() const { return static_cast<int>(m_teams.size()); }
    bool start();
    void updateDiamond();
    void addRow(KivClearLevelItemBase* row);
    void layoutRows();

    ox::Node* m_prepareContainer = nullptr;
    ox::Node* m_oneTimeContainer = nullptr;
    ox::Node* m_fiveTimeContainer = nullptr;
    ox::Node* m_workingContainer = nullptr;
    ox::LabelTTF* m_totalBattleCount = nullptr;
    ox::LabelTTF* m_totalTime = nullptr;
    ox::LabelTTF* m_currentTimeLeft = nullptr;
    ox::LabelTTF* m_currentBattleCount = nullptr;
    ox::LabelTTF* m_needDiamond = nullptr;
    ox::ControlButton* m_startBtn = nullptr;
    ox::ControlButton* m_stopBtn = nullptr;
    ox::ControlButton* m_completeByDiamondBtn = nullptr;
    ox::ScrollView* m_scrollView = nullptr;
    KivTipsCtrl* m_tipsCtrl = nullptr;
    KivPowerCtrl* m_powerCtrl = nullptr;
    // The pass choices' looks by their tags: 1 chosen, 0 not.
    std::array<ox::Node*, 2> m_oneTimeLooks{};
    std::array<ox::Node*, 2> m_fiveTimeLooks{};

    unsigned m_levelId = 0;
    std::vector<MonsterTeamDbInfo> m_teams;
    std::vector<int> m_teamSeconds;
    int m_passes = 1;
    bool m_running = false;
    // The diamonds were paid: the battles left end one a tick.
    bool m_paid = false;
    unsigned m_startTime = 0;
    int m_battlesStarted = 0;
    int m_coinsPerTeam = 0;
    int m_price = 0;
    std::vector<KivClearLevelItemBase*> m_rows;
};

class KivClearLevelLayerLoader final : public KivNodeLoader<KivClearLevelLayerLoader, KivClearLevelLayer> {};
