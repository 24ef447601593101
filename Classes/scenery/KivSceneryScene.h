#pragma once

#include <array>

#include "kiv/KivMessageLayerEvent.h"
#include "kiv/KivScreen.h"
#include "scenery/SceneryEvents.h"
#include "scenery/SceneryStageInfo.h"

namespace ox {
class ControlButton;
class LabelTTF;
class Scene;
}  // namespace ox

class KivBeeSpriteLayer;
class KivSceneryItemLayer;
class KivSceneryResetLayer;
class KivTipsCtrl;

// The scenery grid ("scenery.kivi"), a full-screen scene on the stage of the current level: the 7 x 11
// cells, the bee and its pad, the six reward slots with their found counts, the companion's speech and the
// reset popup. Cell (column c, row r) sits at (r x 60 + 30, c x 60 + 30) in "item_node" at z-order 7 - c:
// rows run left to right, columns bottom to top.
class KivSceneryScene final : public KivScreen<KivSceneryScene>,
                              public SceneryBeeStartEvent,
                              public BeeSpriteMoveEvent,
                              public SceneryItemEvent,
                              public SceneryResetMapEvent,
                              public KivMessageLayerEvent,
                              public KivLiveInstance<KivSceneryScene> {
public:
    static constexpr int kRewardSlots = SceneryDbInfo::kItemCount;
    static constexpr int kPopupZOrder = 7;
    static constexpr int kBoxZOrder = 10;
    static constexpr int kSpeeches = 3;
    // Children of each reward slot by tag.
    static constexpr int kSlotIconTag = 0;
    static constexpr int kSlotCountTag = 1;
    static constexpr float kFlySeconds = 0.7f;
    static constexpr float kFlyFadeSeconds = 1.4f;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // A new scene holding the grid of the current level's stage (or the level's given), for the opener to
    // push; null when the layout cannot be read or the level has no stage.
    static ox::Scene* scene();
    static ox::Scene* scene(int levelId);
    static KivSceneryScene* layer(int levelId);
    // The level of the world layer's level run, 0 without one.
    static int currentLevelId();

    // Its cells, the reset popup and the bee or the bee popup, from the stage.
    void initialize();
    // The reward slots, the rush count and the buy button.
    void updateUi();
    void showBeeSprite();
    void showBeeLayer();
    void showResetLayer();

    void onClose(ox::Ref* sender, unsigned int controlEvent);
    void onReset(ox::Ref* sender, unsigned int controlEvent);
    void onShowBee(ox::Ref* sender, unsigned int controlEvent);
    void onSpeak(ox::Ref* sender, unsigned int controlEvent);

    void onSceneryBeeStarted() override;
    void onSceneryBeeClosed() override;
    void BeeSpriteMoved() override;
    void onSceneryItemEvent() override;
    void onSceneryReseted(bool paid) override;
    void onSceneryClose() override;
    void onMessageBoxOkBtn(KivMessageBoxLayer* box) override;
    void onMessageBoxCancelBtn(KivMessageBoxLayer* box) override;

    SceneryStageInfo* getStage() const { return m_stage; }
    KivSceneryItemLayer* getCell(int column, int row) const;
    KivBeeSpriteLayer* getBeePad() const { return m_pad; }
    KivSceneryResetLayer* getResetLayer() const { return m_resetLayer; }
    ox::Node* getRewardSlot(int slot) const;

private:
    // Reveals around the bee and redraws every cell.
    void revealCells();
    void flyToSlot(KivSceneryItemLayer* cell, int slot);
    void leave();

    ox::Node* m_itemNode = nullptr;
    ox::LabelTTF* m_rewardDes = nullptr;
    ox::LabelTTF* m_curReward = nullptr;
    ox::ControlButton* m_resetBtn = nullptr;
    KivTipsCtrl* m_tipsCtrl = nullptr;
    ox::ControlButton* m_buyBtn = nullptr;
    std::array<ox::Node*, kRewardSlots> m_slots{};
    // The item each slot shows.
    std::array<int, kRewardSlots> m_slotItems{};

    std::array<std::array<KivSceneryItemLayer*, SceneryStageInfo::kRows>, SceneryStageInfo::kColumns> m_cells{};
    KivBeeSpriteLayer* m_pad = nullptr;
    KivSceneryResetLayer* m_resetLayer = nullptr;
    SceneryStageInfo* m_stage = nullptr;
    int m_speech = 0;
    bool m_leaving = false;
};

class KivScenerySceneLoader final : public KivNodeLoader<KivScenerySceneLoader, KivSceneryScene> {};
