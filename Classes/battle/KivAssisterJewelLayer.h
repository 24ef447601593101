#pragma once

#include <array>
#include <vector>

#include "BItemBoxEvent.h"
#include "Pet/KivScrollView.h"
#include "hero/JewelUi.h"
#include "hero/KivJewelItemLayer.h"
#include "kiv/KivRowLayout.h"
#include "kiv/KivScreen.h"

namespace ox {
class ControlButton;
class LabelTTF;
class ScrollView;
}  // namespace ox

class Assister;
class KivBossCtrl;
class KivControlLayer;
class KivEquipmentCtrl;
class KivJewelAttrItemLayer;

// The assister page of the jewel scene ("assister_jewel.kivi"): a carousel of assister cards on the left
// picks the assister; its six jewel holes on the right; below them either the bonus of all its jewels (panel
// A), the jewel of the selected hole with a detach button (panel B), or the held jewels that would fit the
// selected empty hole (panel C). While shown it follows the inventory, so a jewel fitted from panel C shows
// at once.
class KivAssisterJewelLayer final : public KivScreen<KivAssisterJewelLayer>,
                                    public JewelItemChangeEvent,
                                    public KivScrollViewEvent,
                                    public ox::ScrollViewDelegate,
                                    public BItemBoxEvent {
public:
    static constexpr int kHoleCount = jewelui::kHoleCount;
    // Children of a hole node.
    static constexpr int kHoleButtonTag = jewelui::kHoleButtonTag;
    static constexpr int kHoleIconTag = jewelui::kHoleIconTag;
    static constexpr int kHoleEmptyTag = jewelui::kHoleEmptyTag;
    static constexpr int kHoleHintTag = jewelui::kHoleHintTag;
    static constexpr int kHoleFrameTag = jewelui::kHoleFrameTag;
    static constexpr int kHoleLockTag = jewelui::kHoleLockTag;
    static constexpr int kHoleLockLevelTag = jewelui::kHoleLockLevelTag;
    // The focus line in "container"; the card's face, and its three parts.
    static constexpr int kFocusTag = 0;
    static constexpr int kCardFaceTag = 0;
    static constexpr int kCardAvailableTag = 0;
    static constexpr int kCardLockedTag = 1;
    static constexpr int kCardHintTag = 2;
    static constexpr float kCardSpacing = 136;
    // A touch that moves less than this (vertically) is a tap on a card.
    static constexpr float kTapDistance = 3;
    static constexpr int kJewelGuideZOrder = 10;
    static constexpr int kPackageJewelTab = 5;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The page with its cards; autoreleased, null when the layout cannot be read.
    static KivAssisterJewelLayer* layer();

    void initialize();
    // The assister of the id (the table's first when none has it) becomes current: its card moves onto the
    // focus line and the holes and panel A show its jewels.
    void setAssister(unsigned id);
    // The scene's tab switch: shows (refreshing the current assister) or hides the page.
    void setShowLayer(bool show);

    // --- refreshes
    void updateHoles();
    // No hole selected, panel A with the bonus of every jewel, then the holes.
    void updateAttributes();
    void showEmbedded();
    void showCandidates();

    // --- listeners
    void onAJewelItemChange() override;
    void onScollViewTouchEnd() override;
    void scrollViewDidScroll(ox::ScrollView* view) override;
    void scrollViewDidZoom(ox::ScrollView* view) override;
    void onItemBoxItemChanged() override;

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(ox::Touch* touch) override;
    void onTouchMoved(ox::Touch* touch) override;
    void onTouchEnded(ox::Touch* touch) override;

    void onJewel(ox::Ref* sender, unsigned int controlEvent);
    void onDetach(ox::Ref* sender, unsigned int controlEvent);
    void onShop(ox::Ref* sender, unsigned int controlEvent);
    void onBag(ox::Ref* sender, unsigned int controlEvent);

    Assister* getAssister() const { return m_current; }
    int getSelectedHole() const { return m_selectedHole; }
    KivScrollView* getCarousel() const { return m_carousel; }
    // The jewel ids panel C lists, top first.
    const std::vector<unsigned>& getCandidates() const { return m_candidates; }
    // The card of each assister, in table order.
    std::vector<ox::Node*> getCards() const;
    // The card standing nearest to the focus line (the first in table order of equally near ones), -1 for
    // none.
    int nearestCard() const;

private:
    struct Card {
        ox::Node* node = nullptr;
        ox::Node* face = nullptr;
        ox::Node* available = nullptr;
        ox::Node* locked = nullptr;
        ox::Node* hint = nullptr;
        Assister* assister = nullptr;
    };

    void buildCards();
    void fillCard(Card& card);
    // Card `index` becomes current: its hint mark hides (the others' show theirs), it scrolls onto the line.
    void chooseCard(int index, bool animated);
    void showPanel(ox::Node* panel);
    float focusWorldY() const;

    std::array<ox::Node*, kHoleCount> m_holeNodes{};
    ox::Node* m_nodeJewel = nullptr;
    KivBossCtrl* m_animationCtrl = nullptr;
    ox::Node* m_nodeAttr = nullptr;
    ox::ScrollView* m_scrollViewAttr = nullptr;
    ox::LabelTTF* m_jewelName = nullptr;
    KivEquipmentCtrl* m_equipCtrl = nullptr;
    ox::LabelTTF* m_jewelEffect = nullptr;
    ox::Node* m_nodeEmbed = nullptr;
    ox::ControlButton* m_btnDetach = nullptr;
    ox::Node* m_nodeScrollView = nullptr;
    ox::Node* m_emptyLayer = nullptr;
    ox::ScrollView* m_scrollView = nullptr;
    ox::Node* m_container = nullptr;
    ox::Node* m_lockNode = nullptr;
    ox::LabelTTF* m_intimacyLevel = nullptr;
    ox::ControlButton* m_jewelBag = nullptr;
    KivControlLayer* m_shopBtnLayer = nullptr;

    jewelui::Holes m_holes{};
    std::vector<Card> m_cards;
    Assister* m_current = nullptr;  // not owned
    int m_selectedHole = -1;
    KivScrollView* m_carousel = nullptr;           // child of "container"
    KivJewelAttrItemLayer* m_attrPanel = nullptr;  // in "scrollview_attr"
    std::vector<unsigned> m_candidates;
    bool m_dragged = false;
    float m_touchStartY = 0;
    bool m_listening = false;
    kiv::RowLayout m_jewelRows{"jewel_item.kivi"};
    kiv::RowLayout m_cardLayout{"spirit_equip_jewel_ctrl.kivi"};
};

class KivAssisterJewelLayerLoader final
    : public KivNodeLoader<KivAssisterJewelLayerLoader, KivAssisterJewelLayer> {};
