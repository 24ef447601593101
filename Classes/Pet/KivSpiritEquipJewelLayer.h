#pragma once

#include <vector>

#include "BItemBoxEvent.h"
#include "JewelDb.h"
#include "Pet/KivScrollView.h"
#include "hero/JewelUi.h"
#include "kiv/KivRowLayout.h"
#include "kiv/KivScreen.h"

namespace ox {
class ControlButton;
class LabelTTF;
class ScrollView;
class Sprite;
}  // namespace ox

class KivBossCtrl;
class KivEquipmentCtrl;
class KivJewelAttrItemLayer;
class KivJewelItemLayer;
class KivStarLevelCtrl;
class KivTipsCtrl;
class Pet;

// The spirit page of the jewel scene ("spirit_equip_jewel.kivi"): a carousel of the owned spirits (five stars
// and more) picks the spirit; its six jewel slots open with its level; below them the bonus of its jewels and
// studied skills, the jewel of the selected slot with a detach button, or the bag's jewels of kinds it does
// not wear yet. Without such a spirit a panel points the player to spirit evolution.
class KivSpiritEquipJewelLayer final : public KivScreen<KivSpiritEquipJewelLayer>,
                                       public KivScrollViewEvent,
                                       public ox::ScrollViewDelegate,
                                       public BItemBoxEvent {
public:
    static constexpr float kCardSpacing = 137;
    static constexpr float kCardTop = 68;
    static constexpr float kRowSpacing = 110;
    static constexpr float kRowHeight = 100;
    static constexpr float kTapDistance = 3;
    static constexpr int kCardFaceTag = 0;
    static constexpr int kCardGroupTag = 0;
    static constexpr int kCardHintTag = 2;
    static constexpr int kPackageJewelTab = 5;
    static constexpr int kJewelGuideZOrder = 10;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The page on the spirit at the roster index (-1: the first spirit); autoreleased, null when the layout
    // cannot be read.
    static KivSpiritEquipJewelLayer* layer(int petIndex);

    KivSpiritEquipJewelLayer();
    ~KivSpiritEquipJewelLayer() override;

    void initialize();
    void updateUi();
    void updateJewelCtrls();
    void updateJewelInfo();
    void updateSpiritsHint();
    // True when a jewel in one of the spirit's slots has the jewel's attribute kind.
    bool isEquipSameTypeJewel(unsigned jewelId) const;
    static bool hasFiveStarsAndMoreSpirit();

    // --- listeners
    void onItemBoxItemChanged() override;
    void onScollViewTouchEnd() override;
    void scrollViewDidScroll(ox::ScrollView* view) override;
    void scrollViewDidZoom(ox::ScrollView* view) override;
    void onEnter() override;
    bool onTouchBegan(ox::Touch* touch) override;
    void onTouchMoved(ox::Touch* touch) override;
    void onTouchEnded(ox::Touch* touch) override;

    void onSpiritEvolve(ox::Ref* sender, unsigned int controlEvent);
    void onJewel(ox::Ref* sender, unsigned int controlEvent);
    void onDetach(ox::Ref* sender, unsigned int controlEvent);
    void onJinshi(ox::Ref* sender, unsigned int controlEvent);
    void onGetJinshi(ox::Ref* sender, unsigned int controlEvent);
    void onEquipJewel(ox::Ref* sender, unsigned int controlEvent);

    int getSelectedSpirit() const { return m_petIndex; }
    int getSelectedSlot() const { return m_selectedSlot; }
    Pet* getPet() const;
    // The jewel ids the list shows, top first.
    const std::vector<unsigned>& getCandidates() const { return m_candidates; }
    std::vector<ox::Node*> getCards() const;
    KivScrollView* getCarousel() const { return m_carousel; }

private:
    struct Card {
        ox::Node* node = nullptr;
        ox::Node* face = nullptr;
        ox::Node* hint = nullptr;
        int petIndex = -1;
    };
    struct Row {
        KivJewelItemLayer* row = nullptr;
        unsigned jewelId = 0;
        ox::Node* button = nullptr;
    };

    void loadSpiritScrollView();
    void loadJewelScrollView();
    void initOriginalPosition();
    void reloadAnimation();
    void chooseCard(int card, bool animated);
    void scrollToFlag(const Card& card, bool animated);
    float flagY() const;

    ox::Node* m_noSpiritLayer = nullptr;
    KivStarLevelCtrl* m_starLevel = nullptr;
    ox::Sprite* m_lock = nullptr;
    ox::Node* m_hasSpiritLayer = nullptr;
    ox::Node* m_spiritScroll = nullptr;
    ox::Sprite* m_centerFlag = nullptr;
    ox::Node* m_nodeScrollView = nullptr;
    ox::ScrollView* m_scrollView = nullptr;
    ox::Node* m_nodeAttr = nullptr;
    ox::ScrollView* m_scrollViewAttr = nullptr;
    ox::Node* m_emptyLayer = nullptr;
    ox::Node* m_nodeEmbed = nullptr;
    ox::LabelTTF* m_jewelName = nullptr;
    KivEquipmentCtrl* m_equipCtrl = nullptr;
    ox::LabelTTF* m_jewelEffect = nullptr;
    std::array<ox::Node*, jewelui::kHoleCount> m_slotNodes{};
    KivBossCtrl* m_monsterCtrl = nullptr;
    KivTipsCtrl* m_tipsCtrl = nullptr;

    int m_petIndex = -1;
    int m_selectedSlot = -1;
    bool m_moved = false;
    float m_touchStartY = 0;
    bool m_listening = false;
    jewelui::Holes m_slots{};
    std::vector<Card> m_cards;
    std::vector<Row> m_rows;
    std::vector<unsigned> m_candidates;
    KivScrollView* m_carousel = nullptr;           // child of "spirit_scroll"
    KivJewelAttrItemLayer* m_attrPanel = nullptr;  // in "scrollview_attr"
    kiv::RowLayout m_jewelRows{"jewel_item.kivi"};
    kiv::RowLayout m_cardLayout{"spirit_equip_jewel_ctrl.kivi"};
};

class KivSpiritEquipJewelLayerLoader final
    : public KivNodeLoader<KivSpiritEquipJewelLayerLoader, KivSpiritEquipJewelLayer> {};
