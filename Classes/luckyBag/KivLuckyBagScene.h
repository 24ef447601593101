#pragma once

#include <array>

#include "kiv/KivLackCoinLayer.h"
#include "kiv/KivMessageLayerEvent.h"
#include "kiv/KivScreen.h"
#include "luckyBag/LuckyBagManager.h"

namespace ox {
class ControlButton;
class LabelTTF;
class Scene;
class Sprite;
}  // namespace ox

class KivStarLevelCtrl;
class KivTipsCtrl;

// The lucky bag ("lucky_bag.kivi"), a full-screen scene. The bag view shows the ten-position track, the daily
// bag with its three missions or its refill countdown, and the diamond bag with its noon countdown; a ready
// bag opens into the reward view, which reveals the bag's pet and cards one slot at a time and grants them on
// collect. Refills are bought for diamonds; with every cage taken the player buys a cage or gives the pet up.
// The state is the lucky bag manager's; the scene asks for a save after every collect and purchase.
class KivLuckyBagScene final : public KivScreen<KivLuckyBagScene>,
                               public KivMessageLayerEvent,
                               public KivLackCoinLayerEvent {
public:
    static constexpr int kPositions = LuckyBagManager::kBagPositions;
    static constexpr int kMissionRows = LuckyBagManager::kMissionCount;
    static constexpr int kCardSlots = 15;
    static constexpr int kDailyRefillPrice = 20;
    static constexpr int kDiamondRefillPrice = 80;
    static constexpr float kStepSeconds = 0.1f;
    static constexpr float kRefreshSeconds = 0.5f;
    // The opening movement runs this long before the reward view shows.
    static constexpr float kOpenSeconds = 1.1f;
    // Message boxes by caller tag.
    static constexpr unsigned kCageBoxTag = 0;
    static constexpr unsigned kDailyRefillBoxTag = 1;
    static constexpr unsigned kDiamondRefillBoxTag = 2;
    static constexpr unsigned kNoCageBoxTag = 3;
    static constexpr const char* kEffectArmature = "ui_005";

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // A new scene holding the screen, for the opener to push; null when the layout cannot be read.
    static ox::Scene* scene();
    // The screen alone, set up; autoreleased, null when the layout cannot be read.
    static KivLuckyBagScene* layer();

    // Finds the tagged parts, puts the two bag looks in their holders and starts the 0.1 s step.
    void initialize();

    void onEnter() override;
    // Leaving while the daily missions run: they are no longer new to the player.
    void onExit() override;

    // The bag view from the manager's state: track, both bags, missions and countdowns.
    void updateUi();
    // That bag's holder shows the effect armature's idle movement of its reward type.
    void resetLuckyBagAnimation(int which);
    // The reward view: the open bag's pet with its name, kind and stars, and the empty card slots.
    void updateRewardNodeUi();
    // Reward view (true) or bag view (false); the bag view comes back refreshed and refreshing.
    void showRewards(bool show);
    // The 0.1 s step: the 0.5 s refresh of the bag view, then one step of the card reveal or of the collect.
    void updateTime(float dt);
    // The opening movement is over: the reward view shows and the card reveal starts.
    void AnimationFinish();

    void onClose(ox::Ref* sender, unsigned int controlEvent);
    // Back to the bag view without collecting; the bag stays ready.
    void onBack(ox::Ref* sender, unsigned int controlEvent);
    // Asks to refill the daily bag for 20 diamonds.
    void onDailyFlash(ox::Ref* sender, unsigned int controlEvent);
    // Asks to refill the diamond bag for 80 diamonds.
    void onDiamondFlash(ox::Ref* sender, unsigned int controlEvent);
    void onDailyBag(ox::Ref* sender, unsigned int controlEvent);
    void onDiamondBag(ox::Ref* sender, unsigned int controlEvent);
    // Grants the pet (unless given up) and every card, then clears the slots one by one; with every cage
    // taken it offers a cage first.
    void onReward(ox::Ref* sender, unsigned int controlEvent);
    void onGiveUp(ox::Ref* sender, unsigned int controlEvent);

    void onMessageBoxOkBtn(KivMessageBoxLayer* box) override;
    void onMessageBoxCancelBtn(KivMessageBoxLayer* box) override;
    // The coins for a cage were bought with diamonds: the cage is bought.
    void onKivLackCoinLayerUse(KivLackCoinLayer* layer) override;

    int getOpenBag() const { return m_openBag; }
    bool isGiveUpPet() const { return m_giveUpPet; }
    bool isRefreshing() const { return m_refresh; }
    bool isRevealing() const { return m_reveal; }
    bool isCollecting() const { return m_collect; }
    // The position's current mark (0) or passed mark (1); null outside the track.
    ox::Node* getPositionMark(int position, int mark) const;
    ox::LabelTTF* getMissionContent(int row) const;
    ox::Node* getMissionFinished(int row) const;
    ox::LabelTTF* getMissionProgress(int row) const;
    ox::Node* getCardSlot(int slot) const;
    ox::Sprite* getCardIcon(int slot) const;
    // The effect armature in a bag's holder (tag 0), or null.
    ox::Node* getBagLook(int which) const;
    ox::Node* getPetNode() const { return m_petNode; }

private:
    struct Position {
        ox::Node* current = nullptr;
        ox::Node* passed = nullptr;
    };
    struct MissionRow {
        ox::LabelTTF* content = nullptr;
        ox::Node* finished = nullptr;
        ox::LabelTTF* progress = nullptr;
    };
    struct CardSlot {
        ox::Node* node = nullptr;
        ox::Sprite* icon = nullptr;
    };

    void findParts();
    void addBagHolders();
    void openBag(int which);
    void revealStep();
    void collectStep();
    // The open bag's reward.
    LuckyBagReward openReward() const;
    // A refill bought: the daily bag runs its missions again, the diamond bag is ready again.
    void buyRefill(unsigned tag, KivMessageBoxLayer* box);
    void buyCage(KivMessageBoxLayer* box);
    void showMessageBox(const std::string& text, unsigned tag, bool withCancel);
    ox::ControlButton* bagButton(int which) const { return which == LuckyBagManager::kDailyBag ? m_btnDailyBag : m_btnYuanbaoBag; }

    ox::Node* m_bagProcessNode = nullptr;
    ox::Node* m_dailyNode = nullptr;
    ox::Node* m_nodeFlashDaily = nullptr;
    ox::LabelTTF* m_flashTimeDaily = nullptr;
    ox::ControlButton* m_btnDailyFlash = nullptr;
    ox::LabelTTF* m_yuanbaoFlashDaily = nullptr;
    ox::Node* m_nodeDailyMission = nullptr;
    ox::Node* m_missionFlashedNode = nullptr;
    ox::Node* m_dailyAnimationNode = nullptr;
    ox::ControlButton* m_btnDailyBag = nullptr;
    ox::Node* m_yuanbaoNode = nullptr;
    ox::Node* m_nodeFlashYuanbao = nullptr;
    ox::LabelTTF* m_yuanbaoFlashTime = nullptr;
    ox::ControlButton* m_btnYuanbaoFlash = nullptr;
    ox::LabelTTF* m_diamondFlashTtf = nullptr;
    ox::Node* m_yuanbaoAnimationNode = nullptr;
    ox::ControlButton* m_btnYuanbaoBag = nullptr;
    ox::Node* m_nodeReward = nullptr;
    ox::ControlButton* m_btnBack = nullptr;
    ox::Node* m_petNode = nullptr;
    ox::Node* m_petDescNode = nullptr;
    ox::LabelTTF* m_petType = nullptr;
    ox::LabelTTF* m_petName = nullptr;
    KivStarLevelCtrl* m_star = nullptr;
    ox::Node* m_petFullNode = nullptr;
    ox::Sprite* m_selectGiveup = nullptr;
    ox::Node* m_monsterPieceNode = nullptr;
    ox::ControlButton* m_btnReward = nullptr;
    KivTipsCtrl* m_tipsCtrl = nullptr;
    ox::Node* m_nodeIntro = nullptr;
    ox::ControlButton* m_btnClose = nullptr;
    ox::Layer* m_whiteLayer = nullptr;

    std::array<Position, kPositions> m_positions{};
    std::array<MissionRow, kMissionRows> m_missionRows{};
    std::array<CardSlot, kCardSlots> m_slots{};
    // The holders of the daily (0) and the diamond (1) bag's look.
    std::array<ox::Node*, 2> m_holders{};

    int m_openBag = LuckyBagManager::kDailyBag;
    bool m_giveUpPet = false;
    bool m_refresh = true;
    bool m_reveal = false;
    bool m_collect = false;
    // A bag is opening: its movement runs until the reward view shows.
    bool m_opening = false;
    int m_step = 0;
    float m_elapsed = 0;
};

class KivLuckyBagSceneLoader final : public KivNodeLoader<KivLuckyBagSceneLoader, KivLuckyBagScene> {};
