#pragma once

#include <array>
#include <vector>

#include "BItemBoxEvent.h"
#include "HappinessEvent.h"
#include "hero/KivItemGuideLayer.h"
#include "intimacy/IntimacyDb.h"
#include "kiv/KivGetItemsCtrl.h"
#include "kiv/KivScreen.h"

namespace ox {
class ControlButton;
class LabelTTF;
class Layer;
class SkeletonAnimation;
class Sprite;
}  // namespace ox

class KivColorTextCtrl;
class KivStarLevelCtrl;
class KivStrokeLabelTTF;
class KivTipsCtrl;

// A companion of the home hub close up ("happiness_layer.kivi"): its figure, its affection level and bar,
// its assister's quality, and its request (the item it asks for, how many the player holds, the hand-over)
// or its lines. Handing the items over completes the request: the bar counts up to the new points, the
// companion thanks the player, and the talk button then shows the rewards. One screen serves all three
// companions, hidden between uses: reSetMission(roleId), then showLayer().
//
// State 0 idle, 1 handed over and counting up, 2 counted up with the rewards waiting for the talk button.
class KivHappinessLayer final : public KivScreen<KivHappinessLayer>,
                                public GetItemsEvent,
                                public KivItemGuideLayerEvent,
                                public BItemBoxEvent {
public:
    static constexpr int kLevelCells = 6;
    static constexpr int kCountUpSteps = 50;
    static constexpr float kTickSeconds = 0.02f;
    static constexpr float kCountUpSeconds = 0.01f;
    static constexpr float kCountUpRest = 0.88f;
    static constexpr unsigned kTutorialStoryId = 4010401;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The screen, set up and hidden; autoreleased, null when the layout cannot be read.
    static KivHappinessLayer* layer(HappinessEvent* listener);
    ~KivHappinessLayer() override;

    void initialize();
    // Prepares the screen for a companion: its request, its lines, its figure.
    void reSetMission(unsigned roleId);
    void showLayer();
    void updateUi();

    void onClose(ox::Ref* sender, unsigned int controlEvent);
    void onGive(ox::Ref* sender, unsigned int controlEvent);
    void onFind(ox::Ref* sender, unsigned int controlEvent);
    void onPlay(ox::Ref* sender, unsigned int controlEvent);
    void onTalk(ox::Ref* sender, unsigned int controlEvent);
    void onShowQuality(ox::Ref* sender, unsigned int controlEvent);

    void onTipsClose() override;
    void onItemBoxItemChanged() override;

    int getState() const { return m_state; }
    unsigned getRoleId() const { return m_roleId; }
    int getShownIntimacy() const { return m_shownIntimacy; }
    const IntimacyMissionDbInfo& getMission() const { return m_mission; }
    ox::Node* getFigure() const;

private:
    void tick(float dt);
    void countUp(float dt);
    void drawBar(int points);
    void showLevelPicture(int points);
    void refreshGive();
    void createFigure();
    void removeFigure();
    void playText(const std::string& text);
    int heldCount() const;

    ox::Sprite* m_curLevel = nullptr;
    ox::Node* m_intimacyNode = nullptr;
    ox::Sprite* m_intimacyIcon = nullptr;
    ox::Sprite* m_intimacyIcon2 = nullptr;
    ox::Node* m_nodeCizao = nullptr;
    KivStrokeLabelTTF* m_name = nullptr;
    KivColorTextCtrl* m_text = nullptr;
    ox::Node* m_findNode = nullptr;
    ox::ControlButton* m_backBtn = nullptr;
    ox::ControlButton* m_giveBtn = nullptr;
    ox::ControlButton* m_findBtn = nullptr;
    ox::ControlButton* m_rejectBtn = nullptr;
    ox::Sprite* m_itemIcon = nullptr;
    ox::LabelTTF* m_count = nullptr;
    KivTipsCtrl* m_tipsCtrl = nullptr;
    ox::Node* m_itemNode = nullptr;
    ox::Node* m_loveNode = nullptr;
    ox::Node* m_deskNode = nullptr;
    KivStrokeLabelTTF* m_qualityTtf = nullptr;
    KivStarLevelCtrl* m_star = nullptr;
    ox::Sprite* m_clickFlag = nullptr;
    ox::Layer* m_talkDialog = nullptr;
    ox::Node* m_showQuality = nullptr;
    ox::LabelTTF* m_nextMissionTips = nullptr;
    std::array<ox::Node*, kLevelCells> m_levelCells{};

    HappinessEvent* m_listener = nullptr;
    unsigned m_roleId = 0;
    IntimacyMissionDbInfo m_mission;
    int m_state = 0;
    int m_shownIntimacy = 0;
    int m_step = 0;
    float m_restTime = 0;
    OneItem m_rewards[KivGetItemsCtrl::kSlotCount] = {};
    ox::SkeletonAnimation* m_figure = nullptr;
    int m_idleCount = 0;
    bool m_idle1Queued = false;
    bool m_listening = false;
};

class KivHappinessLayerLoader final : public KivNodeLoader<KivHappinessLayerLoader, KivHappinessLayer> {};
