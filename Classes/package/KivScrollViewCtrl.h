#pragma once

#include <vector>

#include "BFoodDb.h"
#include "BPackageDb.h"
#include "base/Ref.h"
#include "controls/ScrollView.h"
#include "kiv/KivGetItemsCtrl.h"
#include "kiv/KivRowLayout.h"
#include "package/KivItemInfoLayer.h"
#include "package/KivItemSellLayer.h"
#include "package/KivItemUseLayer.h"

namespace ox {
class ControlButton;
class LabelTTF;
class Sprite;
}  // namespace ox

// Told which jewel was tapped on a grid of the jewel tab.
class KivScrollViewCtrlEvent {
public:
    virtual ~KivScrollViewCtrlEvent() = default;
    virtual void onKivScrollViewCtrlItemSelect(unsigned itemId) = 0;
};

// The inventory as a vertical grid of item cells ("item_box_item.kivi"), filtered by a bag tab: 0 everything,
// 1 food, 2 task items, equipment and its pieces, 3 packages, 4 valuables and card pieces, 5 jewels. Items
// go by category (packages, food, jewels, equipment-like, valuables-like), then by rarity from high to low,
// keeping inventory order among equals; at least four rows of empty boxes fill the grid.
//
// Tapping a cell opens the item's detail popup over the running scene and carries out what the detail, sell
// and feed popups ask (selling, opening packages, using coin and diamond food, feeding, reading the item's
// guide). On the jewel tab a tap selects the jewel instead and tells the listener.
class KivScrollViewCtrl final : public ox::ScrollView,
                                public KivItemInfoLayerEvent,
                                public KivItemSellLayerEvent,
                                public KivItemUseLayerEvent {
public:
    static constexpr float kCellWidth = 107;
    static constexpr float kCellHeight = 100;
    static constexpr float kCellOffset = 50;
    static constexpr int kMinRows = 4;
    static constexpr int kJewelTab = 5;
    static constexpr float kFrameWidth = 80;
    static constexpr float kFrameHeight = 82;
    // What the received-items popup waits for, after the opening effect.
    static constexpr float kReceivedDelay = 2.3f;
    static constexpr int kEffectZOrder = 100;
    // Parts of a cell, by tag.
    static constexpr int kButtonTag = 0;
    static constexpr int kIconTag = 1;
    static constexpr int kCountTag = 2;
    static constexpr int kFrameTag = 4;
    static constexpr int kNewTag = 5;
    static constexpr int kSelectTag = 6;

    struct ItemCtrl {
        unsigned id = 0;
        ox::Node* root = nullptr;  // child of the container
        ox::ControlButton* button = nullptr;
        ox::Sprite* icon = nullptr;
        ox::Node* countGroup = nullptr;
        ox::LabelTTF* count = nullptr;
        ox::Node* frame = nullptr;
        ox::Node* newMark = nullptr;
        ox::Node* selectMark = nullptr;
    };

    // The grid, filled for tab -1 (nothing yet), autoreleased; null when the view cannot be initialised.
    static KivScrollViewCtrl* create(int columns, const ox::Size& size);

    // Not owned; null clears it.
    void setEventHandler(KivScrollViewCtrlEvent* listener) { m_listener = listener; }
    void setTabIndex(int tab) { m_tabIndex = tab; }
    int getTabIndex() const { return m_tabIndex; }
    void setSelelectJewelId(unsigned itemId) { m_selectedId = itemId; }
    unsigned getSelectedId() const { return m_selectedId; }
    // The first cell's item becomes the selected one (nothing without cells).
    void selectFirstJewel();
    // The first cell's item; 0 without cells.
    unsigned getFirstJewelId() const;

    // Rebuilds the cells of the tab's items with the empty boxes after them, the first row in view.
    void updateItems();
    // Refreshes each cell: icon, new mark, rarity frame, count (from 2 on) and the jewel tab's selection.
    void updateUi();

    // The ids the tab shows, in grid order.
    std::vector<unsigned> itemIdsOfTab() const;
    const std::vector<ItemCtrl>& getCells() const { return m_cells; }
    int getColumns() const { return m_columns; }
    // Every slot of the grid, cells and empty boxes.
    int getSlotCount() const { return m_slotCount; }

    void onSelect(ox::Ref* sender, unsigned int controlEvent);

    void onItemInfoLayerClose() override;
    void onItemInfoLayerSell() override;
    void onItemInfoLayerUse() override;
    void onItemInfoLayerRead() override;
    void onItemSellLayerOk() override;
    void onItemSellLayerClose() override;
    void onItemUseLayerClose() override;
    void onItemUseLayerUse() override;

    KivItemInfoLayer* getInfoLayer() const { return m_infoLayer.get(); }
    KivItemSellLayer* getSellLayer() const { return m_sellLayer.get(); }
    KivItemUseLayer* getUseLayer() const { return m_useLayer.get(); }

    bool init() override;
    // Closes the popups it opened, which would otherwise call a listener that is gone.
    ~KivScrollViewCtrl() override;

private:
    // Takes one package, grants its pairs and shows them opening.
    void usePackage(unsigned packageId);
    // Takes one coin or diamond food and grants its amount.
    void useFortuneFood(const BFoodDbInfo& food);
    void doGetItemsEffect(const char* const (&icons)[PackageDbInfo::kItemCount]);
    void doGetOneItemEffect(const char* icon);
    // The received-items popup with the entries, after the effect.
    void showGetItemsLater(const OneItem (&items)[KivGetItemsCtrl::kSlotCount]);
    template <class Popup>
    static void close(ox::RefPtr<Popup>& popup) {
        if (popup)
            popup->removeFromParent();
        popup.reset();
    }

    int m_columns = 7;
    int m_tabIndex = -1;
    int m_slotCount = 0;
    unsigned m_selectedId = 0;
    KivScrollViewCtrlEvent* m_listener = nullptr;
    std::vector<ItemCtrl> m_cells;
    kiv::RowLayout m_cellLayout{"item_box_item.kivi"};
    ox::RefPtr<KivItemInfoLayer> m_infoLayer;
    ox::RefPtr<KivItemSellLayer> m_sellLayer;
    ox::RefPtr<KivItemUseLayer> m_useLayer;
    OneItem m_packageItems[KivGetItemsCtrl::kSlotCount] = {};
    OneItem m_singleItems[KivGetItemsCtrl::kSlotCount] = {};
};
