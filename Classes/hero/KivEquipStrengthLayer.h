#pragma once

#include "BItemBoxEvent.h"
#include "hero/KivItemGuideLayer.h"
#include "kiv/KivLackCoinLayer.h"
#include "kiv/KivScreen.h"

namespace ox {
class ControlButton;
class LabelTTF;
class Sprite;
}  // namespace ox

class KivEquipmentCtrl;
class KivEquipmentItem;
class KivStrokeLabelTTF;
class KivTipsCtrl;

// Told after each strengthen attempt that did not stop at the coin-shortage popup.
class KivUStrengthLayerEvent {
public:
    virtual ~KivUStrengthLayerEvent() = default;
    virtual void onStrengthLayerOk() = 0;
};

// The strengthening page of the equipment scene ("equip_strength.kivi"): the slot's equipment at its rank
// beside the same at the next rank, with the attribute gain, the cost in strengthening tickets (item 30001)
// and coins, and the button that raises the rank by one; at rank 5 the equipment alone with its final
// attributes. Short of tickets it opens their source guide, short of coins the coin-shortage popup, and
// spends nothing.
class KivEquipStrengthLayer final : public KivScreen<KivEquipStrengthLayer>,
                                    public KivLackCoinLayerEvent,
                                    public KivItemGuideLayerEvent,
                                    public BItemBoxEvent {
public:
    static constexpr unsigned kTicketItem = 30001;
    static constexpr int kTopRank = 5;
    static constexpr int kLackCoinZOrder = 1;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The page, filled for slot 0; autoreleased, null when the layout cannot be read. The listener is not
    // owned and may be null.
    static KivEquipStrengthLayer* layer(KivUStrengthLayerEvent* listener);

    KivEquipStrengthLayer();
    ~KivEquipStrengthLayer() override;

    void initialize();
    void updateUiInfo();
    void setEquipmentId(unsigned slot) { m_slot = static_cast<int>(slot); }
    int getEquipmentId() const { return m_slot; }
    // Showing the page fills it again.
    void setVisible(bool visible) override;

    void onEnter() override;
    void onExit() override;

    void onStrength(ox::Ref* sender, unsigned int controlEvent);
    // Raises the rank when tickets and coins are there (see the class comment).
    void doStrength();

    // The coin shortage was just paid with diamonds: try again.
    void onKivLackCoinLayerUse(KivLackCoinLayer* layer) override;
    void onItemBoxItemChanged() override;

private:
    KivTipsCtrl* m_tipsCtrl = nullptr;
    ox::Node* m_nodeStrengthen = nullptr;
    ox::Node* m_nodeUnmax = nullptr;
    KivStrokeLabelTTF* m_curName = nullptr;
    KivEquipmentItem* m_curIcon = nullptr;
    KivStrokeLabelTTF* m_nextName = nullptr;
    KivEquipmentItem* m_nextIcon = nullptr;
    ox::Node* m_nodeAttack0 = nullptr;
    ox::LabelTTF* m_equipAttack0 = nullptr;
    ox::LabelTTF* m_nextAttack0 = nullptr;
    ox::Node* m_nodeAttack1 = nullptr;
    ox::LabelTTF* m_equipAttack1 = nullptr;
    ox::LabelTTF* m_nextAttack1 = nullptr;
    ox::Node* m_nodeMax = nullptr;
    KivEquipmentItem* m_maxIcon = nullptr;
    KivStrokeLabelTTF* m_maxName = nullptr;
    ox::LabelTTF* m_maxLevel = nullptr;
    ox::Node* m_nodeMaxAttack0 = nullptr;
    ox::LabelTTF* m_maxAttack0 = nullptr;
    ox::Node* m_nodeMaxAttack1 = nullptr;
    ox::LabelTTF* m_maxAttack1 = nullptr;
    ox::Node* m_nodeBottom = nullptr;
    KivEquipmentCtrl* m_strengthIcon = nullptr;
    ox::LabelTTF* m_ticketCost = nullptr;
    ox::LabelTTF* m_coinCost = nullptr;
    ox::ControlButton* m_strengthBtn = nullptr;
    ox::Sprite* m_ticketIcon = nullptr;
    ox::LabelTTF* m_ticketsOwned = nullptr;

    int m_slot = 0;
    KivUStrengthLayerEvent* m_listener = nullptr;
    bool m_listening = false;
};

class KivEquipStrengthLayerLoader final : public KivNodeLoader<KivEquipStrengthLayerLoader, KivEquipStrengthLayer> {};
