#pragma once

#include <array>
#include <vector>

#include "BItemBoxEvent.h"
#include "hero/JewelUi.h"
#include "hero/KivJewelItemLayer.h"
#include "hero/KivJewelLayerEvent.h"
#include "kiv/KivRowLayout.h"
#include "kiv/KivScreen.h"

namespace ox {
class ControlButton;
class LabelTTF;
class ScrollView;
class Sprite;
}  // namespace ox

class BEquipmentInfo;
class KivControlLayer;
class KivEquipmentCtrl;
class KivJewelAttrItemLayer;

// The jewel page of the equipment scene ("equip_jewel.kivi"): the six jewel holes of the slot's equipment
// and, below them, one of three views: the bonus of all its jewels, the jewel of the selected hole with the
// take-out button, or the held jewels that fit the selected empty hole. While on the stage it follows the
// inventory, so a jewel fitted from the list shows at once and the scene is told.
class KivEquipJewelLayer final : public KivScreen<KivEquipJewelLayer>,
                                 public JewelItemChangeEvent,
                                 public BItemBoxEvent {
public:
    static constexpr unsigned kSlotCount = 6;
    static constexpr int kJewelGuideZOrder = 10;
    static constexpr int kPackageJewelTab = 5;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The page on slot 0; autoreleased, null when the layout cannot be read. The listener is not owned and
    // may be null.
    static KivEquipJewelLayer* layer(KivJewelLayerEvent* listener);

    KivEquipJewelLayer();
    ~KivEquipJewelLayer() override;

    void initialize();
    // The slot 0 to 5 (others keep slot 0); no hole is selected afterwards.
    void setEquipmentId(unsigned slot);
    int getEquipmentId() const { return m_slot; }
    // Showing the page shows the bonus view again.
    void setVisible(bool visible) override;

    // --- refreshes
    void updateUiInfo();
    void updateUiAttr();
    void updateEquipedNode();
    void updateUiUnEquipNode();

    // --- listeners
    void onAJewelItemChange() override;
    void onItemBoxItemChanged() override;
    void onEnter() override;
    void onExit() override;

    void onJewel(ox::Ref* sender, unsigned int controlEvent);
    void onDetach(ox::Ref* sender, unsigned int controlEvent);
    void onBag(ox::Ref* sender, unsigned int controlEvent);
    void onShop(ox::Ref* sender, unsigned int controlEvent);

    int getSelectedHole() const { return m_selectedHole; }
    // The jewel ids the list shows, top first.
    const std::vector<unsigned>& getCandidates() const { return m_candidates; }
    KivJewelAttrItemLayer* getAttrPanel() const { return m_attrPanel; }

private:
    void showNode(ox::Node* view);
    bool holeLocked(int hole) const;

    std::array<ox::Node*, jewelui::kHoleCount> m_holeNodes{};
    ox::Node* m_nodeJewel = nullptr;
    ox::LabelTTF* m_jewelDh = nullptr;
    ox::Sprite* m_equipIcon = nullptr;
    ox::Node* m_nodeAttr = nullptr;
    ox::ScrollView* m_scrollViewAttr = nullptr;
    ox::Node* m_nodeEmbed = nullptr;
    KivEquipmentCtrl* m_equipCtrl = nullptr;
    ox::LabelTTF* m_jewelName = nullptr;
    ox::LabelTTF* m_jewelEffect = nullptr;
    ox::ControlButton* m_btnDetach = nullptr;
    ox::Node* m_nodeScrollView = nullptr;
    ox::ScrollView* m_scrollView = nullptr;
    ox::Node* m_emptyLayer = nullptr;
    ox::ControlButton* m_jewelBag = nullptr;
    KivControlLayer* m_shopBtnLayer = nullptr;

    jewelui::Holes m_holes{};
    int m_slot = 0;
    BEquipmentInfo* m_equipment = nullptr;  // the hero's, not owned
    int m_selectedHole = -1;
    KivJewelAttrItemLayer* m_attrPanel = nullptr;  // in "scrollview_attr"
    KivJewelLayerEvent* m_listener = nullptr;
    std::vector<unsigned> m_candidates;
    bool m_listening = false;
    kiv::RowLayout m_jewelRows{"jewel_item.kivi"};
};

class KivEquipJewelLayerLoader final : public KivNodeLoader<KivEquipJewelLayerLoader, KivEquipJewelLayer> {};
