#pragma once

#include <vector>

#include "kiv/KivRowLayout.h"
#include "kiv/KivScreen.h"

namespace ox {
class ControlButton;
class LabelTTF;
class ScrollView;
}  // namespace ox

class KivTipsCtrl;

// The popup that tells where jewels come from ("jewel_guide.kivi"): the diamond shop, when its item tab sells
// a jewel, then each scenery level once per jewel among its rewards. Each entry's go button leads there. The
// caller adds the popup; it closes itself by leaving its parent.
class KivJewelGuideLayer final : public KivScreen<KivJewelGuideLayer> {
public:
    enum EntryType {
        ENTRY_DIAMOND_SHOP = 1,
        ENTRY_LEVEL = 3,
    };
    static constexpr float kEntryHeight = 66;
    static constexpr float kFirstEntryTop = 30;
    static constexpr int kGoTag = 0;
    static constexpr int kTextTag = 1;
    static constexpr int kShopItemsTab = 1;
    static constexpr int kShopZOrder = 10;
    static constexpr int kPopupZOrder = 10;

    struct Entry {
        ox::Node* node = nullptr;  // child of the scroll view's container
        ox::ControlButton* go = nullptr;
        ox::LabelTTF* text = nullptr;
        int type = ENTRY_DIAMOND_SHOP;
        unsigned levelId = 0;
    };

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The popup, autoreleased; null when the layout cannot be read. The caller adds it.
    static KivJewelGuideLayer* layer();

    void initialize();
    void updateUi();

    // The configuration's "shopItems" names an item of the jewel type.
    static bool canJewelBuyFromShop();

    void onCancel(ox::Ref* sender, unsigned int controlEvent);
    // An entry's go button: the shop's item tab, or the level's map when it is unlocked.
    void onGo(ox::Ref* sender, unsigned int controlEvent);

    const std::vector<Entry>& getEntries() const { return m_entries; }
    ox::ScrollView* getScrollView() const { return m_scrollView; }
    KivTipsCtrl* getTipsCtrl() const { return m_tipsCtrl; }

private:
    ox::Layer* m_content = nullptr;
    KivTipsCtrl* m_tipsCtrl = nullptr;
    ox::ControlButton* m_maskBtn = nullptr;
    ox::ControlButton* m_smallMaskBtn = nullptr;

    ox::ScrollView* m_scrollView = nullptr;  // child of this popup
    std::vector<Entry> m_entries;
    kiv::RowLayout m_entryLayout{"jewel_guide_item.kivi"};
};

class KivJewelGuideLayerLoader final : public KivNodeLoader<KivJewelGuideLayerLoader, KivJewelGuideLayer> {};
