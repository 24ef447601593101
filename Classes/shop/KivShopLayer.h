#pragma once

#include <array>

#include "kiv/KivScreen.h"
#include "kiv/KivTabController.h"
#include "shop/GiftPackageEvent.h"
#include "shop/KivDiamondShopBuyLayer.h"
#include "shop/KivDiamondShopItem.h"
#include "shop/KivIapItem.h"
#include "shop/KivTimeGiftItem.h"

class KivTimeSalesItem;
class KivTipsCtrl;

namespace ox {
class LabelTTF;
class Layer;
class ScrollView;
}  // namespace ox

// The shop popup ("shop.kivi"), five tabs: diamond packs for real money (0), items for diamonds (1), the
// bundles (2), the timed gifts (3: the free coins, the entry to the sale and the limited-time packages) and
// the discounted sale of the current limited-time package with its countdown (4). Tabs 2 and 3 open with
// "GiftPacket" (or in review mode). It follows the rotation of the limited-time packages while it is open and
// performs the item purchases of its count chooser.
class KivShopLayer final : public KivScreen<KivShopLayer>,
                           public KivTabControllerEvent,
                           public KivIapItemEvent,
                           public KivDiamondShopItemEvent,
                           public KivDiamondShopBuyLayerEvent,
                           public GiftPackageEvent,
                           public KivTimeGiftItemEvent {
public:
    enum Tab { TAB_IAP = 0, TAB_ITEM = 1, TAB_GIFT = 2, TAB_TIME_GIFT = 3, TAB_TIME_SALES = 4 };
    static constexpr int kTabCount = 5;
    static constexpr int kZOrder = 10;
    static constexpr float kIapCellWidth = 160;
    static constexpr float kTimeGiftCellWidth = 184;
    static constexpr float kReviewSaleCellWidth = 190;
    // The sale cells sit this far below the middle of their list.
    static constexpr float kSaleCellDrop = 20;

    static const std::vector<Member> kMembers;
    static const std::vector<KivSelector> kSelectors;

    // The shop on a start tab, autoreleased; null when the layout cannot be read. The opener adds it.
    static KivShopLayer* layer(int tab);
    // The shop on a start tab added to the running scene at z-order 10; null when it could not be shown.
    static KivShopLayer* showLayer(int tab);

    KivShopLayer() = default;
    ~KivShopLayer() override;

    void initialize(int tab);
    void initIaps();
    void initItems();
    void updateGifts();
    void updateDiscountSales();
    void updateTimeLabel();

    void onEnter() override;
    void update(float dt) override;
    void timeGiftCountDown(float dt);

    void onClose(ox::Ref* sender, unsigned int controlEvent);

    // Ignored for a locked tab; otherwise shows that tab's list alone.
    void onTabSelected(int tab) override;
    void onKivIapItemSelect(const char* productId) override;
    void onKivDiamondShopItemSelect(unsigned itemId) override;
    // Pays the chooser's total in diamonds, adds the items and closes the chooser.
    void onKivDiamondShopBuyLayerOk() override;
    void onKivDiamondShopBuyLayerClose() override;
    void onGiftPackageUpdate() override;
    void onGiftPackageUpdatePerHour() override;
    void onKivTimeGiftItemGotoTimePackage() override;

    int getCurrentTab() const { return m_currentTab; }
    ox::Node* getContainer(int tab) const;
    // The scroll list of tab 0, 1, 3 or 4; null for tab 2.
    ox::ScrollView* getList(int tab) const;
    KivTabController* getTabController() const { return m_tabController; }
    KivDiamondShopBuyLayer* getBuyLayer() const { return m_buyLayer; }
    KivTimeSalesItem* getSaleCell() const { return m_saleCell; }
    ox::Node* getSpecialSellTab() const { return m_specialSellTab; }
    KivTipsCtrl* getTipsCtrl() const { return m_tipsCtrl; }
    unsigned getCountDown() const { return m_countDown; }

private:
    // The rotation offers a package now.
    static bool offersPackage();
    static bool giftTabsOpen();
    void selectTab(int tab);
    // Tab 3 after the sale ended or when there is none.
    void leaveSaleTab();
    void startCountDown(float interval);
    void removeBuyLayer();

    KivTabController* m_tabController = nullptr;
    ox::Layer* m_iapContainer = nullptr;
    ox::Layer* m_itemContainer = nullptr;
    ox::Layer* m_giftContainer = nullptr;
    ox::Layer* m_timeGiftContainer = nullptr;
    ox::Layer* m_timeSalesContainer = nullptr;
    ox::Layer* m_specialSellTab = nullptr;
    ox::LabelTTF* m_specialSellTimeNormal = nullptr;
    ox::LabelTTF* m_specialSellTimeSelected = nullptr;
    ox::LabelTTF* m_salesCountDown = nullptr;
    KivTipsCtrl* m_tipsCtrl = nullptr;

    int m_currentTab = -1;
    // The lists of tabs 0, 1, 3 and 4, children of their containers.
    std::array<ox::ScrollView*, kTabCount> m_lists{};
    // A child of the shop while it is shown.
    KivDiamondShopBuyLayer* m_buyLayer = nullptr;
    unsigned m_countDown = 0;
    unsigned m_lastCountDown = 0;
    bool m_countDownScheduled = false;
    // A child of the sale container (outside review mode).
    KivTimeSalesItem* m_saleCell = nullptr;
};

class KivShopLayerLoader final : public KivNodeLoader<KivShopLayerLoader, KivShopLayer> {};
