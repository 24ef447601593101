#pragma once

#include "BItemBoxEvent.h"
#include "hero/KivItemGuideLayer.h"
#include "kiv/KivEquipmentCtrl.h"
#include "kiv/KivGetItemsCtrl.h"
#include "kiv/KivLackCoinLayer.h"
#include "kiv/KivScreen.h"

namespace ox {
class ControlButton;
class LabelTTF;
}  // namespace ox

class KivEquipmentItem;
class KivStrokeLabelTTF;
class KivTipsCtrl;

// Told after each upgrade attempt that did not stop at the coin-shortage popup.
class KivUpgradeLayerEvent {
public:
    virtual ~KivUpgradeLayerEvent() = default;
    virtual void onUpgradeLayerOk() = 0;
};

// The upgrade page of the equipment scene ("equip_upgrade.kivi"): turns the slot's equipment into the next of
// its chain for two materials, coins and a hero level, gives back the strengthening tickets its rank row
// names and starts the new piece at rank 1 with the jewels kept. At level 10 it shows the piece alone. A
// material cell opens the material's source guide.
class KivEquipUpgradeLayer final : public KivScreen<KivEquipUpgradeLayer>,
                                   public KivItemGuideLayerEvent,
                                   public KivLackCoinLayerEvent,
                                   public KivEquipmentCtrlDelegate,
                                   public BItemBoxEvent,
                                   public GetItemsEvent {
public:
    static constexpr unsigned kTicketItem = 30001;
    static constexpr int kTopLevel = 10;
    static constexpr int kLackCoinZOrder = 1;
    static constexpr unsigned kTutorialStoryId = 401010401;
    static constexpr int kTutorial = 7;
    static constexpr int kPopupTutorial = 21;
    static constexpr int kTicketsTutorial = 22;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The page for slot 0; autoreleased, null when the layout cannot be read. The listener is not owned and
    // may be null.
    static KivEquipUpgradeLayer* layer(KivUpgradeLayerEvent* listener);

    KivEquipUpgradeLayer();
    ~KivEquipUpgradeLayer() override;

    void initialize();
    void updateUiInfo();
    void setEquipmentId(unsigned slot) { m_slot = static_cast<int>(slot); }
    int getEquipmentId() const { return m_slot; }
    // Showing the page fills it again.
    void setVisible(bool visible) override;

    void onEnter() override;
    void onExit() override;

    void onUpgrade(ox::Ref* sender, unsigned int controlEvent);
    void doUpgrade();

    // A material cell: the material's source guide, instead of the cell's tip.
    bool onKivEquipmentCtrlSelect(KivEquipmentCtrl* cell) override;
    void onKivLackCoinLayerUse(KivLackCoinLayer* layer) override;
    // The upgrade's popup closed: the given-back tickets in a second one.
    void onTipsClose() override;
    void onItemBoxItemChanged() override;

    int getGivebackTickets() const { return m_givebackTickets; }
    KivTipsCtrl* getTipsCtrl() const { return m_tipsCtrl; }

private:
    void fillMaterials();

    KivTipsCtrl* m_tipsCtrl = nullptr;
    KivEquipmentCtrl* m_material0 = nullptr;
    KivEquipmentCtrl* m_material1 = nullptr;
    ox::Node* m_nodeUpgrade = nullptr;
    ox::Node* m_nodeUnmax = nullptr;
    KivEquipmentItem* m_curIcon = nullptr;
    KivStrokeLabelTTF* m_curName = nullptr;
    ox::LabelTTF* m_curLevel = nullptr;
    ox::Node* m_curAttack0 = nullptr;
    ox::Node* m_curAttack1 = nullptr;
    KivEquipmentItem* m_nextIcon = nullptr;
    KivStrokeLabelTTF* m_nextName = nullptr;
    ox::LabelTTF* m_nextLevel = nullptr;
    ox::Node* m_nextAttack0 = nullptr;
    ox::Node* m_nextAttack1 = nullptr;
    ox::Node* m_nodeMax = nullptr;
    KivEquipmentItem* m_maxIcon = nullptr;
    KivStrokeLabelTTF* m_maxName = nullptr;
    ox::LabelTTF* m_maxLevel = nullptr;
    ox::Node* m_nodeMaxAttack0 = nullptr;
    ox::LabelTTF* m_maxAttack0 = nullptr;
    ox::Node* m_nodeMaxAttack1 = nullptr;
    ox::LabelTTF* m_maxAttack1 = nullptr;
    ox::Node* m_nodeBottom = nullptr;
    ox::LabelTTF* m_coinCost = nullptr;
    ox::ControlButton* m_upgradeBtn = nullptr;
    ox::Node* m_unUpgradeNode = nullptr;
    ox::LabelTTF* m_notEnoughLevel = nullptr;

    // The text labels of the four attribute nodes (their children tagged 0).
    ox::LabelTTF* m_curAttackText0 = nullptr;
    ox::LabelTTF* m_curAttackText1 = nullptr;
    ox::LabelTTF* m_nextAttackText0 = nullptr;
    ox::LabelTTF* m_nextAttackText1 = nullptr;

    int m_slot = 0;
    KivUpgradeLayerEvent* m_listener = nullptr;
    int m_givebackTickets = 0;
    bool m_listening = false;
};

class KivEquipUpgradeLayerLoader final : public KivNodeLoader<KivEquipUpgradeLayerLoader, KivEquipUpgradeLayer> {};
