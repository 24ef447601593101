#pragma once

#include "BItemBoxEvent.h"
#include "JewelDb.h"
#include "base/Ref.h"
#include "kiv/KivScreen.h"
#include "kiv/KivTabController.h"
#include "package/KivItemSellLayer.h"
#include "package/KivScrollViewCtrl.h"

namespace ox {
class ControlButton;
class LabelTTF;
class Sprite;
}  // namespace ox

class KivEquipmentCtrl;

// The jewel tab of the bag ("jewel_compose.kivi"): a four-column grid of the jewels owned and, for the
// selected jewel, its attributes (with selling) or its composition, where n times `composeCount` jewels
// become n of the next rank for n times `composeCoin` coins. It follows every change of the inventory while
// it lives.
class KivJewelComposeLayer final : public KivScreen<KivJewelComposeLayer>,
                                   public KivTabControllerEvent,
                                   public KivScrollViewCtrlEvent,
                                   public KivItemSellLayerEvent,
                                   public BItemBoxEvent {
public:
    static constexpr int kColumns = 4;
    static constexpr int kAttrTab = 0;
    static constexpr int kComposeTab = 1;
    static constexpr int kPopupZOrder = 10;
    static constexpr const char* kCoinShortSound = "sound/sys_jinbiluodi.mp3";

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The page from its layout, set up; autoreleased, null when the layout cannot be read.
    static KivJewelComposeLayer* layer();

    KivJewelComposeLayer();
    ~KivJewelComposeLayer() override;

    // Rebuilds the grid, selects its first jewel and refreshes the page (also on every entering).
    void initialize();
    void updateUi();

    void onEnter() override;

    void onTabSelected(int index) override;
    void onKivScrollViewCtrlItemSelect(unsigned itemId) override;
    void onItemSellLayerOk() override;
    void onItemSellLayerClose() override;
    void onItemBoxItemChanged() override;

    void onAdd(ox::Ref* sender, unsigned int controlEvent);
    void onSub(ox::Ref* sender, unsigned int controlEvent);
    void onMax(ox::Ref* sender, unsigned int controlEvent);
    // Short of coins: the coin sound and the buy-coins popup, nothing spent.
    void onCompose(ox::Ref* sender, unsigned int controlEvent);
    void onSell(ox::Ref* sender, unsigned int controlEvent);
    // Where jewels are found.
    void onGetJinshi(ox::Ref* sender, unsigned int controlEvent);

    unsigned getSelectedId() const { return m_selectedId; }
    int getComposeCount() const { return m_composeCount; }
    KivScrollViewCtrl* getGrid() const { return m_grid; }
    KivItemSellLayer* getSellLayer() const { return m_sellLayer.get(); }

private:
    JewelDbInfo selectedRow() const;
    int ownedOfSelected() const;
    // Composition when a composition is possible, else the attributes.
    void setTab();
    void resetComposeCount();
    // The grid's items again, the first jewel selected when the chosen one is gone, then cells and page.
    void refreshAfterChange();

    ox::Node* m_scrollViewContainer = nullptr;
    KivTabController* m_tabController = nullptr;
    ox::Node* m_emptyLayer = nullptr;
    ox::Node* m_jewelLayer = nullptr;
    ox::Node* m_cannotComposeLayer = nullptr;
    ox::Node* m_canComposeLayer = nullptr;
    ox::Node* m_composeContent = nullptr;
    ox::Node* m_attrContent = nullptr;
    ox::LabelTTF* m_jewelPrimaryLabel = nullptr;
    ox::LabelTTF* m_jewelHighLevelLabel = nullptr;
    ox::LabelTTF* m_jewelCount = nullptr;
    ox::LabelTTF* m_composeCoinLabel = nullptr;
    ox::LabelTTF* m_attrName = nullptr;
    ox::LabelTTF* m_attrDescrip = nullptr;
    KivEquipmentCtrl* m_jewelPrimaryCtrl = nullptr;
    KivEquipmentCtrl* m_jewelHighLevelCtrl = nullptr;
    KivEquipmentCtrl* m_attrCtrl = nullptr;
    ox::ControlButton* m_ableCompose = nullptr;
    ox::Node* m_unableCompose = nullptr;
    ox::Sprite* m_attrIcon = nullptr;
    ox::ControlButton* m_attrSell = nullptr;

    unsigned m_selectedId = 0;
    int m_composeCount = 0;
    KivScrollViewCtrl* m_grid = nullptr;  // child of the grid's container
    ox::RefPtr<KivItemSellLayer> m_sellLayer;
};

// At a layout's root the loader makes a bare page (the layout's children fill it); placed inside another
// screen's layout (the bag's) it reads the page's own layout.
class KivJewelComposeLayerLoader final : public KivNodeLoader<KivJewelComposeLayerLoader, KivJewelComposeLayer> {
public:
    ox::Node* createNode(ox::Node* parent, ox::NodeReader* reader) override;
};
