#pragma once

#include <array>

#include "hero/KivEquipmentItem.h"
#include "hero/KivRoleUpgradeLevelLayer.h"
#include "kiv/KivLackCoinLayer.h"
#include "kiv/KivMessageLayerEvent.h"
#include "kiv/KivScreen.h"
#include "kiv/KivTabController.h"
#include "shop/KivDiamondShopBuyLayer.h"

namespace ox {
class ControlButton;
class LabelTTF;
class Scene;
class ScrollView;
class Sprite;
}  // namespace ox

class KivFameLayer;
class KivPlayerScrollViewItemLayer;
class KivTipsCtrl;

// The hero profile ("bPlayer.kivi"): tab 0 the hero's level, experience, combat power, fame title, the story's
// mood line and the six equipment slots; tab 1 every battle attribute. It opens the equipment scene, the hero
// skills and the level-up purchase, and shows the fame tiers while the title button is held. Its openers push
// it; back pops it.
class KivPlayerScene final : public KivScreen<KivPlayerScene>,
                             public KivDiamondShopBuyLayerEvent,
                             public KivLackCoinLayerEvent,
                             public KivMessageLayerEvent,
                             public KivRoleUpgradeLevelLayerEvent,
                             public KivTabControllerEvent,
                             public KivEquipmentItemDelegate {
public:
    static constexpr int kInfoTab = 0;
    static constexpr int kAttrTab = 1;
    static constexpr int kSlotCount = 6;
    static constexpr int kCellTag = 0;
    static constexpr int kPanelContentTag = 0;
    // The level-up purchase is sold up to this level.
    static constexpr int kTopLevel = 60;
    static constexpr const char* kOpenSound = "sound/sys_open.mp3";

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // A new scene holding the profile, for the caller to push; null when the layout cannot be read.
    static ox::Scene* scene();

    // Binds the slot cells, makes the attribute page and the hidden fame popup, fills the page's scroll view
    // and shows tab 0.
    void initialize();
    void initScrollView();
    void updateUiInfo();

    // The buttons come back and the profile is filled again each time it becomes visible.
    void onEnter() override;

    void onTabSelected(int tab) override;
    // A slot cell was tapped: its equipment on the attributes tab of the equipment scene.
    void onKivEquipmentItemSelect(KivEquipmentItem* item) override;
    void onKivRoleUpgradeLevelLayerEventUpgrade() override;
    void onMessageBoxOkBtn(KivMessageBoxLayer*) override {}
    void onMessageBoxCancelBtn(KivMessageBoxLayer* box) override;
    void onKivDiamondShopBuyLayerOk() override {}
    void onKivDiamondShopBuyLayerClose() override {}
    void onKivLackCoinLayerUse(KivLackCoinLayer*) override {}

    void onSkill(ox::Ref* sender, unsigned int controlEvent);
    void onJewel(ox::Ref* sender, unsigned int controlEvent);
    void onUpgradeLevel(ox::Ref* sender, unsigned int controlEvent);
    // Touch-down shows the fame tiers; touch-up, inside or outside, hides them.
    void onName(ox::Ref* sender, unsigned int controlEvent);
    void onBack(ox::Ref* sender, unsigned int controlEvent);

    KivFameLayer* getFameLayer() const { return m_fameLayer; }
    KivPlayerScrollViewItemLayer* getAttrPanel() const { return m_attrPanel; }
    ox::ScrollView* getScrollView() const { return m_scrollView; }
    KivTabController* getTabController() const { return m_tabController; }
    // The slot's cell; null when the layout has none.
    KivEquipmentItem* getSlotCell(int slot) const;

private:
    void setSlotButtonsEnabled(bool enabled);
    static int heroLevel();

    ox::Sprite* m_icon = nullptr;
    ox::LabelTTF* m_level = nullptr;
    ox::LabelTTF* m_playerExp = nullptr;
    std::array<ox::Node*, kSlotCount> m_slotHolders{};
    ox::Node* m_nodeInfo = nullptr;
    ox::LabelTTF* m_infoLevel = nullptr;
    ox::LabelTTF* m_daohang = nullptr;
    ox::LabelTTF* m_exp = nullptr;
    ox::LabelTTF* m_callName = nullptr;
    ox::LabelTTF* m_feeling = nullptr;
    ox::ControlButton* m_btnName = nullptr;
    ox::ControlButton* m_upgradeLevelBtn = nullptr;
    ox::ScrollView* m_scrollView = nullptr;
    ox::Node* m_nodeAttr = nullptr;
    ox::ControlButton* m_btnSkill = nullptr;
    ox::ControlButton* m_btnJewel = nullptr;
    ox::LabelTTF* m_ttfSkill = nullptr;
    ox::LabelTTF* m_ttfJewel = nullptr;
    KivTipsCtrl* m_tipsCtrl = nullptr;
    KivTabController* m_tabController = nullptr;
    ox::Node* m_skillLockNode = nullptr;

    std::array<KivEquipmentItem*, kSlotCount> m_slotCells{};  // children of the holders
    KivPlayerScrollViewItemLayer* m_attrPanel = nullptr;        // in the scroll view's container
    KivFameLayer* m_fameLayer = nullptr;                        // child, hidden until the title is held
};

class KivPlayerSceneLoader final : public KivNodeLoader<KivPlayerSceneLoader, KivPlayerScene> {};
