#pragma once

#include <vector>

#include "kiv/KivScreen.h"
#include "reputation/KivReputationItemInfoLayer.h"

namespace ox {
class Data;
class LabelTTF;
class ScrollView;
}  // namespace ox

// The reputation shop ("reputation_shop.kivi"): the reputation coins held and a grid of the items of
// "reputation_item", four to a row, each a cell of "reputation_item.kivi" (children by tag: 0 the select
// button, 1 the icon, 2 the price, 3 the name). Selecting a cell opens the buy popup over the shop.
// ReputationManager opens it and keeps it while it is open.
class KivReputationShopLayer final : public KivScreen<KivReputationShopLayer>,
                                     public KivReputationItemInfoLayerEvent {
public:
    static constexpr int kZOrder = 3;
    static constexpr int kColumns = 4;
    // Rows a container's height holds.
    static constexpr int kRowsShown = 3;
    static constexpr int kSelectTag = 0;
    static constexpr int kIconTag = 1;
    static constexpr int kPriceTag = 2;
    static constexpr int kNameTag = 3;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // Builds the shop, closes the HUD's function menu and adds the shop to the game scene at z-order 3. Null
    // without a game scene or when the layout cannot be read.
    static KivReputationShopLayer* layer();

    KivReputationShopLayer();
    ~KivReputationShopLayer() override;

    // The coin label, and the scroll view of the container's size inside the container, then the cells.
    void initialize();
    // Lays the cells out again from the table, scrolled to the top. A row whose item no item table holds is
    // left out (logged).
    void updateItems();
    // The select button of a cell: the buy popup for its item.
    void onSelect(ox::Ref* sender, unsigned int controlEvent);
    void onReputationItemInfoLayerClose() override;
    void onReputationCoinChanged();
    // Leaves the game scene and tells ReputationManager.
    void onClose(ox::Ref* sender, unsigned int controlEvent);

    struct Cell {
        unsigned itemId = 0;
        ox::Node* node = nullptr;  // in the scroll view's container
    };
    const std::vector<Cell>& getCells() const { return m_cells; }
    ox::ScrollView* getScrollView() const { return m_scrollView; }
    KivReputationItemInfoLayer* getInfoLayer() const { return m_infoLayer; }
    unsigned getChosenItemId() const { return m_chosenItemId; }

private:
    ox::Layer* m_container = nullptr;
    ox::LabelTTF* m_coinLabel = nullptr;
    ox::ScrollView* m_scrollView = nullptr;
    ox::RefPtr<ox::Data> m_cellLayout;
    std::vector<Cell> m_cells;
    unsigned m_chosenItemId = 0;
    KivReputationItemInfoLayer* m_infoLayer = nullptr;  // a child while open
};

class KivReputationShopLayerLoader final
    : public KivNodeLoader<KivReputationShopLayerLoader, KivReputationShopLayer> {};
