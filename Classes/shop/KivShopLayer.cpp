/*
 * Builds the shop's pages, switches between them and keeps the timed ones in step with
 * GiftPackageManager. initialize() makes the lists, sets the tab locks and fills the pages that
 * stay fixed; onEnter() fills the timed pages and starts the countdown. From then on update()
 * watches for the countdown reaching or leaving zero, while the manager's callbacks rebuild the
 * timed pages when the rotation changes. The shop registers itself as the manager's listener and
 * withdraws in its destructor. Item purchases go through a chooser layer held in m_buyLayer, and
 * real-money purchases are handed to shopui.
 */
#include "shop/KivShopLayer.h"

#include <string>
#include <vector>

#include "BItemBox.h"
#include "GameConfigDb.h"
#include "Helper.h"
#include "LockUiManager.h"
#include "TextDb.h"
#include "UmengWrapper.h"
#include "User.h"
#include "base/Log.h"
#include "controls/ScrollView.h"
#include "kiv/KivItemRows.h"
#include "kiv/KivOwnTips.h"
#include "kiv/KivTipsCtrl.h"
#include "kiv/KivScrollButton.h"
#include "label/LabelTTF.h"
#include "save/SaveFile.h"
#include "scene/Layer.h"
#include "shop/GiftPackageManager.h"
#include "shop/KivGiftPacketInBenefitLayer.h"
#include "shop/KivTimeSalesItem.h"
#include "shop/ShopUi.h"

namespace {

constexpr int kListTouchPriority = 1;
constexpr float kCountDownStep = 0.1f;
constexpr float kCountDownSecond = 1.0f;

void requestSave() {
    if (SaveFile* file = SaveFile::getInstance())
        file->setNeedSaveFlag(true);
}

// A horizontal list filling its container.
ox::ScrollView* makeList(ox::Node* container) {
    if (!container)
        return nullptr;
    ox::ScrollView* list = ox::ScrollView::create(container->getContentSize());
    list->setDirection(ox::ScrollViewDirection::Horizontal);
    list->setTag(KivScrollButton::kScrollAreaTag);
    list->setTouchPriority(kListTouchPriority);
    container->addChild(list);
    return list;
}

// Empties the list and gives its content the width of `count` cells of `cellWidth`.
void resetList(ox::ScrollView* list, size_t count, float cellWidth) {
    if (!list)
        return;
    list->getContainer()->removeAllChildren();
    // The height equals that of the view, so there is only something to scroll sideways. Five
    // cells of 160 give a content width of 800.
    list->setContentSize(ox::Size(static_cast<float>(count) * cellWidth, list->getViewSize().height));
    // A rebuilt list may be shorter than before, so the old scroll position is dropped.
    list->setContentOffset(ox::Vec2());
}

}  // namespace

const std::vector<KivShopLayer::Member> KivShopLayer::kMembers = {
    KIV_MEMBER("tab_controller", m_tabController),
    KIV_MEMBER("iap_container", m_iapContainer),
    KIV_MEMBER("item_container", m_itemContainer),
    KIV_MEMBER("gift_container", m_giftContainer),
    KIV_MEMBER("time_gift_container", m_timeGiftContainer),
    KIV_MEMBER("time_sales_container", m_timeSalesContainer),
    KIV_MEMBER("special_sell_tab", m_specialSellTab),
    KIV_MEMBER("special_sell_time_normal", m_specialSellTimeNormal),
    KIV_MEMBER("special_sell_time_selected", m_specialSellTimeSelected),
    KIV_MEMBER("sales_count_down", m_salesCountDown),
    KIV_MEMBER("tips_ctrl", m_tipsCtrl),
};

const std::vector<KivSelector> KivShopLayer::kSelectors = {
    KIV_SELECTOR("on_close", onClose),
};

KivShopLayer* KivShopLayer::layer(int tab) {
    KivShopLayer* shop = fromLayout("shop.kivi");
    if (shop)
        shop->initialize(tab);
    return shop;
}

KivShopLayer* KivShopLayer::showLayer(int tab) {
    KivShopLayer* shop = layer(tab);
    return kiv::addToRunningScene(shop, kZOrder) ? shop : nullptr;
}

KivShopLayer::~KivShopLayer() {
    // A shop opened over this one may have taken the listener over.
    GiftPackageManager* rotation = GiftPackageManager::getInstance();
    // Clearing the listener keeps the manager from calling into a destroyed shop. The comparison
    // matters because initialize() of a newer shop has already put itself in this place.
    if (rotation && rotation->getEvent() == this)
        rotation->setEvent(nullptr);
}

// Package type 0 stands for no current package, and a missing manager counts the same.
bool KivShopLayer::offersPackage() {
    const GiftPackageManager* rotation = GiftPackageManager::getInstance();
    return rotation && rotation->getCurPackageType() != 0;
}

// Without a lock manager the tabs count as locked, unless the review switch is on.
bool KivShopLayer::giftTabsOpen() {
    const LockUiManager* locks = LockUiManager::getInstance();
    return (locks && locks->isUiUnlocked("GiftPacket")) || Helper::isReviewSwitchOn();
}

ox::Node* KivShopLayer::getContainer(int tab) const {
    switch (tab) {
        case TAB_IAP:
            return m_iapContainer;
        case TAB_ITEM:
            return m_itemContainer;
        case TAB_GIFT:
            return m_giftContainer;
        case TAB_TIME_GIFT:
            return m_timeGiftContainer;
        case TAB_TIME_SALES:
            return m_timeSalesContainer;
        default:
            return nullptr;
    }
}

// The entry for TAB_GIFT is never filled, so it yields null just like an index out of range.
ox::ScrollView* KivShopLayer::getList(int tab) const {
    return tab >= 0 && tab < kTabCount ? m_lists[tab] : nullptr;
}

// The order matters: the lists must exist before initIaps() and initItems() fill them, and the
// locks must be set before selectTab(), which consults them. The two timed lists stay empty here
// until onEnter().
void KivShopLayer::initialize(int tab) {
    m_tipsCtrl = kiv::ownTipsInPlaceOf(m_tipsCtrl);
    if (m_tabController)
        m_tabController->setEventHandler(this);
    if (GiftPackageManager* rotation = GiftPackageManager::getInstance())
        rotation->setEvent(this);

    // TAB_GIFT is left out because its page holds one ready-made layer, added below, instead of a
    // list of cells.
    for (int list : {TAB_IAP, TAB_ITEM, TAB_TIME_GIFT, TAB_TIME_SALES})
        m_lists[list] = makeList(getContainer(list));

    const bool giftTabs = giftTabsOpen();
    if (m_tabController) {
        m_tabController->setLockState(TAB_GIFT, !giftTabs);
        m_tabController->setLockState(TAB_TIME_GIFT, !giftTabs);
    }
    shopui::setShown(m_specialSellTab, giftTabs);

    initIaps();
    initItems();
    if (m_giftContainer) {
        if (KivGiftPacketInBenefitLayer* gifts = KivGiftPacketInBenefitLayer::layer(true))
            m_giftContainer->addChild(gifts);
    }
    selectTab(tab);
    // A start tab that cannot open (locked, or no such tab) would show no list at all.
    if (m_currentTab < 0)
        selectTab(TAB_IAP);
}

// The controller is moved only to an existing, unlocked tab. onTabSelected() is then called
// directly as well, so the page changes even without a controller; running it twice for the same
// tab does no harm, as it only sets the index and the visibility.
void KivShopLayer::selectTab(int tab) {
    if (m_tabController && tab >= 0 && tab < kTabCount && !m_tabController->getLockState(tab))
        m_tabController->setTabIndex(tab);
    onTabSelected(tab);
}

void KivShopLayer::initIaps() {
    ox::ScrollView* list = m_lists[TAB_IAP];
    if (!list)
        return;
    std::vector<IapDbInfo> packs;
    IapDb::loadIapDbInfos(packs);
    resetList(list, packs.size(), kIapCellWidth);
    const float middle = list->getViewSize().height / 2;
    for (size_t i = 0; i < packs.size(); ++i) {
        KivIapItem* cell = KivIapItem::layer(packs[i], this);
        if (!cell)
            continue;
        // The slot comes from the pack's index, so a cell that could not be created leaves its
        // place empty. With i = 2 and a cell 150 wide, x is 320 + 75 = 395.
        cell->setPosition(static_cast<float>(i) * kIapCellWidth + cell->getContentSize().width / 2, middle);
        list->getContainer()->addChild(cell);
    }
}

void KivShopLayer::initItems() {
    ox::ScrollView* list = m_lists[TAB_ITEM];
    if (!list)
        return;
    // The configured order of the ids is the order of the cells. The content width counts every
    // id, including those skipped below, which keeps index and slot in step.
    std::vector<unsigned> ids = SaveFile::splitUnitValue(GameConfigDb::getStringValue("shopItems").c_str());
    resetList(list, ids.size(), kIapCellWidth);
    const float middle = list->getViewSize().height / 2;
    for (size_t i = 0; i < ids.size(); ++i) {
        // An id without an item row has no price: it is not offered.
        if (kiv::itemRow(ids[i]).type == 0) {
            ox::logError("KivShopLayer: \"shopItems\" names item %u, which has no item row", ids[i]);
            continue;
        }
        KivDiamondShopItem* cell = KivDiamondShopItem::layer(ids[i], this);
        if (!cell)
            continue;
        cell->setPosition(static_cast<float>(i) * kIapCellWidth + cell->getContentSize().width / 2, middle);
        list->getContainer()->addChild(cell);
    }
}

// A rejected tab leaves m_currentTab and the visible page untouched. initialize() relies on this:
// an index still at -1 tells it that the start tab did not open.
void KivShopLayer::onTabSelected(int tab) {
    if (tab < 0 || tab >= kTabCount)
        return;
    if (m_tabController && m_tabController->getLockState(tab))
        return;
    m_currentTab = tab;
    for (int page = 0; page < kTabCount; ++page)
        shopui::setShown(getContainer(page), page == tab);
}

void KivShopLayer::leaveSaleTab() {
    selectTab(TAB_TIME_GIFT);
}

// Rebuilds the timed list from the manager's present packages, then brings the sale tab's
// visibility in line with the countdown. It is called on entering, on each opening or closing of
// the sale window and from both manager callbacks, so it has to work from any earlier state;
// resetList() clears the old cells first.
void KivShopLayer::updateGifts() {
    GiftPackageManager* rotation = GiftPackageManager::getInstance();
    ox::ScrollView* list = m_lists[TAB_TIME_GIFT];
    if (!rotation || !list)
        return;
    std::vector<GiftPackageDbInfo> packages;
    rotation->getXianDingPackageDbInfo(packages);
    resetList(list, packages.size(), kTimeGiftCellWidth);
    const float middle = list->getViewSize().height / 2;
    for (size_t i = 0; i < packages.size(); ++i) {
        KivTimeGiftItem* cell = KivTimeGiftItem::layer(this, packages[i]);
        if (!cell)
            continue;
        // Cells are centred in their slots by the fixed slot width: the second one (i = 1) sits at
        // 184 + 92 = 276.
        cell->setPosition(static_cast<float>(i) * kTimeGiftCellWidth + kTimeGiftCellWidth / 2, middle);
        list->getContainer()->addChild(cell);
    }
    const unsigned countDown = rotation->getTimeCountDown();
    // In review mode the sale tab stays visible whatever the countdown says. Otherwise it needs
    // both time left and a current package.
    shopui::setShown(m_specialSellTab, (countDown != 0 && offersPackage()) || Helper::isReviewSwitchOn());
    if (m_currentTab == TAB_TIME_SALES && countDown == 0)
        leaveSaleTab();
}

// Has two forms: in review mode every package from getXianShiPackageDbInfo() becomes a cell in the
// scroll list, otherwise a single cell for the current package is placed directly in the container
// and kept in m_saleCell.
void KivShopLayer::updateDiscountSales() {
    GiftPackageManager* rotation = GiftPackageManager::getInstance();
    if (!rotation)
        return;
    if (Helper::isReviewSwitchOn()) {
        ox::ScrollView* list = m_lists[TAB_TIME_SALES];
        if (!list)
            return;
        std::vector<GiftPackageDbInfo> twins;
        rotation->getXianShiPackageDbInfo(twins);
        resetList(list, twins.size(), kReviewSaleCellWidth);
        const float y = list->getViewSize().height / 2 - kSaleCellDrop;
        for (size_t i = 0; i < twins.size(); ++i) {
            KivTimeSalesItem* cell = KivTimeSalesItem::layer(static_cast<GIFT_PACKAGE_TYPE>(twins[i].id));
            if (!cell)
                continue;
            cell->setPosition(static_cast<float>(i) * kReviewSaleCellWidth + kReviewSaleCellWidth / 2, y);
            list->getContainer()->addChild(cell);
        }
        return;
    }
    // The old cell goes before the checks below, so when no package is on offer the page is left
    // without a stale sale and getSaleCell() returns null. The pointer is cleared because removal
    // can destroy the cell.
    if (m_saleCell) {
        m_saleCell->removeFromParent();
        m_saleCell = nullptr;
    }
    const unsigned current = rotation->getCurPackageType();
    if (current == 0 || !m_timeSalesContainer)
        return;
    // The sale record is found by shifting the current type by the package count less one. With 5
    // packages and current type 3, the id is 3 + 4 = 7, so the numbering of the records must keep
    // this distance.
    const unsigned twin = current + static_cast<unsigned>(rotation->getXianDingPackageCount() - 1);
    m_saleCell = KivTimeSalesItem::layer(static_cast<GIFT_PACKAGE_TYPE>(twin));
    if (!m_saleCell)
        return;
    const ox::Size& area = m_timeSalesContainer->getContentSize();
    m_saleCell->setPosition(area.width / 2, area.height / 2 - kSaleCellDrop);
    m_timeSalesContainer->addChild(m_saleCell);
}

void KivShopLayer::updateTimeLabel() {
    const std::string text = Helper::timeFormat(m_countDown);
    shopui::showText(m_specialSellTimeNormal, text);
    shopui::showText(m_specialSellTimeSelected, text);
    shopui::showText(m_salesCountDown, text);
}

// The flag records that the timer runs, so update() knows whether there is one to unschedule.
void KivShopLayer::startCountDown(float interval) {
    schedule(&KivShopLayer::timeGiftCountDown, interval);
    m_countDownScheduled = true;
}

void KivShopLayer::timeGiftCountDown(float dt) {
    (void)dt;
    // The remaining time is read afresh on each tick instead of subtracting dt, so uneven ticks
    // cannot make the label drift. Without a manager the last value stays.
    if (const GiftPackageManager* rotation = GiftPackageManager::getInstance())
        m_countDown = rotation->getTimeCountDown();
    updateTimeLabel();
}

void KivShopLayer::onEnter() {
    KivScreen::onEnter();
    updateTimeLabel();
    GiftPackageManager* rotation = GiftPackageManager::getInstance();
    if (!rotation || !giftTabsOpen())
        return;
    if (offersPackage()) {
        // A last buy time of 0 means none has been recorded yet, so the present time is stored and
        // a save requested. This comes before the countdown is read below, so that the reading
        // does not predate the stamp.
        if (rotation->getLastBuyTime() == 0) {
            if (const User* user = User::getInstance())
                rotation->setLastBuyTime(user->getCurrentTime());
            requestSave();
        }
        m_lastCountDown = rotation->getTimeCountDown();
        if (m_lastCountDown != 0) {
            m_countDown = m_lastCountDown;
            updateTimeLabel();
            startCountDown(kCountDownStep);
        }
        // Scheduled even when the countdown is 0, since update() is what notices a window opening
        // later.
        scheduleUpdate();
        updateDiscountSales();
    }
    updateGifts();
}

void KivShopLayer::update(float dt) {
    (void)dt;
    GiftPackageManager* rotation = GiftPackageManager::getInstance();
    if (!rotation)
        return;
    const unsigned now = rotation->getTimeCountDown();
    // Only a change between zero and non-zero matters. Going from 5 to 4 returns here; going from
    // 1 to 0 is a closing, and from 0 to 3600 an opening.
    if ((now != 0) == (m_lastCountDown != 0))
        return;
    updateGifts();
    if (m_lastCountDown == 0 && offersPackage()) {
        // A new sale window opened while the shop is open: the rotation moves on and the window starts now.
        m_countDown = now;
        updateTimeLabel();
        startCountDown(kCountDownSecond);
        if (const User* user = User::getInstance())
            rotation->setLastBuyTime(user->getCurrentTime());
        rotation->addLastBuyIndex();
        requestSave();
        updateDiscountSales();
    } else if (m_countDownScheduled) {
        unschedule(&KivShopLayer::timeGiftCountDown);
        m_countDownScheduled = false;
    }
    // Stored only after the branches above, which still need the previous value to tell an opening
    // from a closing.
    m_lastCountDown = now;
    // On a closing updateGifts() has normally left the sale tab already; this also moves the
    // player on an opening.
    if (m_currentTab == TAB_TIME_SALES)
        leaveSaleTab();
}

void KivShopLayer::onClose(ox::Ref*, unsigned int) {
    removeFromParent();
}

// Only starts the purchase; no diamonds are added here.
void KivShopLayer::onKivIapItemSelect(const char* productId) {
    shopui::buyProduct(productId);
}

void KivShopLayer::onKivDiamondShopItemSelect(unsigned itemId) {
    // Any earlier chooser is removed first, so there is at most one and m_buyLayer always refers
    // to the latest. The new one goes above all present children: with a highest z-order of 7 it
    // gets 8.
    removeBuyLayer();
    m_buyLayer = KivDiamondShopBuyLayer::layer(itemId, this);
    if (m_buyLayer)
        addChild(m_buyLayer, Helper::getChildMaxZOrder(this) + 1);
}

void KivShopLayer::removeBuyLayer() {
    if (m_buyLayer)
        m_buyLayer->removeFromParent();
    m_buyLayer = nullptr;
}

void KivShopLayer::onKivDiamondShopBuyLayerOk() {
    BItemBox* box = BItemBox::getInstance();
    if (!m_buyLayer || !box)
        return;
    // Both values are copied before removeBuyLayer() at the end, after which the chooser may no
    // longer exist.
    const unsigned itemId = m_buyLayer->getItemId();
    const int count = m_buyLayer->getBuyCount();
    const BItemDbInfo row = kiv::itemRow(itemId);
    // The items, the message and the report all depend on decDiamond() succeeding. At 30 diamonds
    // each, a count of 4 asks for 120 in one deduction. The chooser closes either way.
    if (box->decDiamond(row.diamondPrice * count, DEC_DIAMOND_BUY_ITEM)) {
        box->addItem(itemId, count, true);
        char text[512] = {};
        formatText(text, sizeof text, TextDb::getText("BuyItems").c_str(), row.name, count);
        shopui::showTipsText(m_tipsCtrl, text);
        UmengWrapper::buy(SaveFile::format("%u", itemId).c_str(), count, row.diamondPrice);
    }
    removeBuyLayer();
}

void KivShopLayer::onKivDiamondShopBuyLayerClose() {
    removeBuyLayer();
}

void KivShopLayer::onGiftPackageUpdate() {
    updateGifts();
    if (const GiftPackageManager* rotation = GiftPackageManager::getInstance())
        m_countDown = rotation->getTimeCountDown();
    updateTimeLabel();
    if (!offersPackage())
        leaveSaleTab();
    else
        updateDiscountSales();
}

// Refreshes the timed list and the sale tab's visibility only; the sale cell and the time labels
// are left alone.
void KivShopLayer::onGiftPackageUpdatePerHour() {
    updateGifts();
}

void KivShopLayer::onKivTimeGiftItemGotoTimePackage() {
    selectTab(TAB_TIME_SALES);
}
