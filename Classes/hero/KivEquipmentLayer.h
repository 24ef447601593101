#pragma once

#include <array>

#include "hero/KivEquipAttrLayer.h"
#include "hero/KivEquipStrengthLayer.h"
#include "hero/KivEquipUpgradeLayer.h"
#include "hero/KivEquipmentItem.h"
#include "hero/KivJewelLayerEvent.h"
#include "kiv/KivScreen.h"
#include "kiv/KivTabController.h"

namespace ox {
class Scene;
}

class KivTipsCtrl;

// The equipment scene ("bequip.kivi"): the hero's six slots along the left side and four tab pages for the
// selected slot: 0 jewels, 1 upgrade (locked until the story opens it), 2 strengthening, 3 attributes. Each
// page is made on its first selection, stays a child of the scene and is refilled whenever it is shown; the
// slot cells and the tab hints follow every change a page reports. Back pops the scene.
class KivEquipmentLayer final : public KivScreen<KivEquipmentLayer>,
                                public KivTabControllerEvent,
                                public KivUpgradeLayerEvent,
                                public KivJewelLayerEvent,
                                public KivUStrengthLayerEvent,
                                public KivEquipmentItemDelegate,
                                public KivEquipAttrLayerEvent {
public:
    static constexpr int kSlotCount = 6;
    static constexpr int kJewelTab = 0;
    static constexpr int kUpgradeTab = 1;
    static constexpr int kStrengthTab = 2;
    static constexpr int kAttrTab = 3;
    static constexpr int kCellTag = 0;
    static constexpr const char* kCloseSound = "sound/sys_close.mp3";

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // A new scene holding the screen on the slot and tab; null when the layout cannot be read. The caller
    // pushes it.
    static ox::Scene* scene(unsigned slot, int tab);

    void initialize(int tab);
    void updateUiInfo();
    // The slot cells, the tab hints and the upgrade tab's lock mark.
    void updateEquipInfo();

    void onTabSelected(int tab) override;
    void onUpgradeLayerOk() override { updateUiInfo(); }
    void onStrengthLayerOk() override { updateUiInfo(); }
    void onEquipAttrLayerOk() override { updateUiInfo(); }
    void onJewelLayerOk() override { updateEquipInfo(); }
    void onKivEquipmentItemSelect(KivEquipmentItem* item) override;

    void onBack(ox::Ref* sender, unsigned int controlEvent);

    int getCurrentTab() const { return m_currentTab; }
    int getSelectedSlot() const { return m_slot; }
    KivEquipmentItem* getCell(int slot) const;
    KivEquipUpgradeLayer* getUpgradePage() const { return m_upgradePage; }
    KivEquipStrengthLayer* getStrengthPage() const { return m_strengthPage; }
    ox::Layer* getJewelPage() const { return m_jewelPage; }
    KivEquipAttrLayer* getAttrPage() const { return m_attrPage; }
    KivTabController* getTabController() const { return m_tabController; }

private:
    KivTabController* m_tabController = nullptr;
    KivTipsCtrl* m_tipsCtrl = nullptr;
    std::array<ox::Node*, kSlotCount> m_holders{};
    ox::Node* m_tabHint0 = nullptr;
    ox::Node* m_tabHint1 = nullptr;
    ox::Node* m_tabHint2 = nullptr;
    ox::Node* m_tabLockNode = nullptr;

    std::array<KivEquipmentItem*, kSlotCount> m_cells{};
    // Children of the scene once made.
    KivEquipUpgradeLayer* m_upgradePage = nullptr;
    KivEquipStrengthLayer* m_strengthPage = nullptr;
    ox::Layer* m_jewelPage = nullptr;
    KivEquipAttrLayer* m_attrPage = nullptr;

    int m_currentTab = -1;
    int m_slot = 0;
};

class KivEquipmentLayerLoader final : public KivNodeLoader<KivEquipmentLayerLoader, KivEquipmentLayer> {};
