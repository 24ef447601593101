/*
 * Lets the player pick an owned jewel from a grid, then sell it or merge several into a higher one
 * for coins. The selected id and the compose count are the shared state: grid taps, the count
 * buttons and inventory changes alter them, and updateUi redraws the page from them and the item
 * box. Jewel rows and owned counts are read from the box when needed and not stored here. The page
 * registers with the box in its constructor and leaves it in its destructor, and inventory changes
 * reach it through refreshAfterChange.
 */
#include "package/KivJewelComposeLayer.h"

#include <map>
#include <string>

#include "BGMManager.h"
#include "BItemBox.h"
#include "GameEventCenter.h"
#include "Pet/KivJewelGuideLayer.h"
#include "UmengWrapper.h"
#include "base/EventLog.h"
#include "battle/TeamUi.h"
#include "controls/ControlButton.h"
#include "kiv/KivEquipmentCtrl.h"
#include "kiv/KivItemRows.h"
#include "kiv/KivScrollButton.h"
#include "label/LabelTTF.h"
#include "shop/KivFortuneBuyCoinLayer.h"
#include "sprite/Sprite.h"

const std::vector<KivJewelComposeLayer::Member> KivJewelComposeLayer::kMembers = {
    KIV_MEMBER("scroll_view_container", m_scrollViewContainer),
    KIV_MEMBER("tab_controller", m_tabController),
    KIV_MEMBER("empty_layer", m_emptyLayer),
    KIV_MEMBER("jewel_layer", m_jewelLayer),
    KIV_MEMBER("cannot_compose_layer", m_cannotComposeLayer),
    KIV_MEMBER("can_compose_layer", m_canComposeLayer),
    KIV_MEMBER("compose_content", m_composeContent),
    KIV_MEMBER("attr_content", m_attrContent),
    KIV_MEMBER("jewel_primary_label", m_jewelPrimaryLabel),
    KIV_MEMBER("jewel_high-level_label", m_jewelHighLevelLabel),
    KIV_MEMBER("jewel_count", m_jewelCount),
    KIV_MEMBER("compose_coin_label", m_composeCoinLabel),
    KIV_MEMBER("attr_name", m_attrName),
    KIV_MEMBER("attr_descrip", m_attrDescrip),
    KIV_MEMBER("jewel_primary_ctrl", m_jewelPrimaryCtrl),
    KIV_MEMBER("jewel_high-level_ctrl", m_jewelHighLevelCtrl),
    KIV_MEMBER("attr_ctrl", m_attrCtrl),
    KIV_MEMBER("able_compose", m_ableCompose),
    KIV_MEMBER("unable_compose", m_unableCompose),
    KIV_MEMBER("attr_icon", m_attrIcon),
    KIV_MEMBER("attr_sell", m_attrSell),
};

const std::vector<KivSelector> KivJewelComposeLayer::kSelectors = {
    KIV_SELECTOR("on_add", onAdd),         KIV_SELECTOR("on_sub", onSub),   KIV_SELECTOR("on_max", onMax),
    KIV_SELECTOR("on_compose", onCompose), KIV_SELECTOR("on_sell", onSell), KIV_SELECTOR("on_get_jinshi", onGetJinshi),
};

KivJewelComposeLayer* KivJewelComposeLayer::layer() {
    KivJewelComposeLayer* page = fromLayout("jewel_compose.kivi");
    if (page)
        page->initialize();
    return page;
}

KivJewelComposeLayer::KivJewelComposeLayer() {
    // Paired with the removal in the destructor, so the box does not keep a pointer to a deleted
    // page.
    if (BItemBox* box = BItemBox::getInstance())
        box->addEventHandler(this);
}

KivJewelComposeLayer::~KivJewelComposeLayer() {
    // Clears the handler only while it is still this page, so one set by somebody else in the
    // meantime survives.
    if (m_tabController && m_tabController->getEventHandler() == this)
        m_tabController->setEventHandler(nullptr);
    if (BItemBox* box = BItemBox::getInstance())
        box->removeEventHandler(this);
}

// A page made by layer() has run initialize once already. Entering runs it again, which replaces
// the grid and moves the selection back to the first jewel.
void KivJewelComposeLayer::onEnter() {
    KivScreen::onEnter();
    initialize();
}

void KivJewelComposeLayer::initialize() {
    if (m_scrollViewContainer) {
        // Drops the grid of an earlier call, since m_grid is about to point to a new one and two
        // grids would otherwise lie on top of each other.
        m_scrollViewContainer->removeAllChildren();
        m_grid = KivScrollViewCtrl::create(kColumns, m_scrollViewContainer->getContentSize());
        if (m_grid) {
            m_grid->setDirection(ox::ScrollViewDirection::Vertical);
            m_grid->setTag(KivScrollButton::kScrollAreaTag);
            m_grid->setEventHandler(this);
            // The tab index must be set before updateItems, which picks the item kinds by it, and
            // the first jewel must be selected before updateUi, which places the selection mark.
            m_grid->setTabIndex(KivScrollViewCtrl::kJewelTab);
            m_grid->updateItems();
            m_grid->selectFirstJewel();
            m_grid->updateUi();
            m_scrollViewContainer->addChild(m_grid);
        }
    }
    if (m_tabController)
        m_tabController->setEventHandler(this);
    // Takes the same first cell that selectFirstJewel marked, so page and grid agree. With no grid
    // or no jewels the id is 0, which updateUi shows as the empty page.
    m_selectedId = m_grid ? m_grid->getFirstJewelId() : 0;
    updateUi();
}

// The id goes in as the key and getJewelDbInfo fills in the rest. Without a box or a selection the
// row keeps its initial values apart from the id.
JewelDbInfo KivJewelComposeLayer::selectedRow() const {
    JewelDbInfo row;
    row.id = m_selectedId;
    if (BItemBox* box = BItemBox::getInstance(); box && m_selectedId != 0)
        box->getJewelDbInfo(row);
    return row;
}

int KivJewelComposeLayer::ownedOfSelected() const {
    const BItemBox* box = BItemBox::getInstance();
    return box && m_selectedId != 0 ? box->getItemCount(m_selectedId) : 0;
}

void KivJewelComposeLayer::setTab() {
    const JewelDbInfo row = selectedRow();
    // Coins play no part here: a player with enough jewels but too few coins still gets the
    // compose tab, and onCompose deals with the price.
    const bool composable = row.composeToId != 0 && row.composeCount > 0 && ownedOfSelected() >= row.composeCount;
    const int tab = composable ? kComposeTab : kAttrTab;
    if (m_tabController)
        m_tabController->setTabIndex(tab);
    // Called directly so that the matching content is shown even when the layout has no tab
    // controller.
    onTabSelected(tab);
}

void KivJewelComposeLayer::onTabSelected(int index) {
    teamui::show(m_attrContent, index == kAttrTab);
    teamui::show(m_composeContent, index == kComposeTab);
}

void KivJewelComposeLayer::resetComposeCount() {
    const JewelDbInfo row = selectedRow();
    // Starts at one composition when the jewels suffice, else at 0. With composeCount 3, owning 7
    // gives 1 and owning 2 gives 0.
    m_composeCount = row.composeCount > 0 && ownedOfSelected() >= row.composeCount ? 1 : 0;
}

void KivJewelComposeLayer::updateUi() {
    // Everything that depends on the state is hidden first, so the branches below only have to
    // show what applies and nothing stays from the previous jewel.
    for (ox::Node* part : {static_cast<ox::Node*>(m_ableCompose), m_unableCompose, m_cannotComposeLayer,
                           m_canComposeLayer, m_jewelLayer, m_emptyLayer})
        teamui::show(part, false);
    if (m_selectedId == 0 || ownedOfSelected() <= 0) {
        teamui::show(m_emptyLayer, true);
        return;
    }
    teamui::show(m_jewelLayer, true);
    setTab();
    const JewelDbInfo row = selectedRow();
    const int owned = ownedOfSelected();
    if (row.composeToId != 0) {
        const BItemDbInfo higher = kiv::itemRow(static_cast<unsigned>(row.composeToId));
        teamui::show(m_canComposeLayer, true);
        // Changing the selection in initialize or refreshAfterChange does not reset the count, so
        // a count of 0 is raised here once the jewels allow one composition.
        if (m_composeCount == 0 && row.composeCount > 0 && owned >= row.composeCount)
            m_composeCount = 1;
        teamui::setText(m_jewelPrimaryLabel, row.name);
        if (m_jewelPrimaryCtrl)
            m_jewelPrimaryCtrl->initialize(m_selectedId, row.composeCount, true, false, true);
        teamui::setText(m_jewelHighLevelLabel, higher.name);
        if (m_jewelHighLevelCtrl)
            m_jewelHighLevelCtrl->initialize(static_cast<unsigned>(row.composeToId), m_composeCount);
        teamui::setText(m_jewelCount, std::to_string(m_composeCount));
        // The total for all compositions: a count of 3 at 200 coins each shows 600.
        teamui::setText(m_composeCoinLabel, std::to_string(m_composeCount * row.composeCoin));
        // Exactly one of the two button states is shown. Missing coins do not count as unable, so
        // the press still reaches onCompose and can offer the coin popup.
        const bool unable = owned < row.composeCount || m_composeCount == 0;
        teamui::show(unable ? m_unableCompose : static_cast<ox::Node*>(m_ableCompose), true);
    } else {
        teamui::show(m_cannotComposeLayer, true);
    }
    teamui::setText(m_attrName, row.name);
    kiv::showWhole(m_attrIcon, kiv::itemIcon(row));
    teamui::setText(m_attrDescrip, row.desc);
    if (m_attrCtrl)
        m_attrCtrl->initialize(m_selectedId, 1);
}

void KivJewelComposeLayer::onAdd(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    const JewelDbInfo row = selectedRow();
    // Integer division gives the upper limit: 10 owned at 3 per composition allow 3, so a fourth
    // press changes nothing. The test for a positive composeCount also prevents a division by
    // zero.
    if (row.composeCount > 0 && m_composeCount < ownedOfSelected() / row.composeCount)
        ++m_composeCount;
    updateUi();
}

void KivJewelComposeLayer::onSub(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    // Stops at 1, and a count of 0 stays 0.
    if (m_composeCount > 1)
        --m_composeCount;
    updateUi();
}

void KivJewelComposeLayer::onMax(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    const JewelDbInfo row = selectedRow();
    // Rounds down: 10 owned at 3 each give 3. Fewer than composeCount owned gives 0, which
    // updateUi shows as unable.
    if (row.composeCount > 0)
        m_composeCount = ownedOfSelected() / row.composeCount;
    updateUi();
}

void KivJewelComposeLayer::onCompose(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    BItemBox* box = BItemBox::getInstance();
    const JewelDbInfo row = selectedRow();
    const int n = m_composeCount;
    // Ownership is checked again at the moment of the press, because the inventory may have
    // changed since the count was chosen.
    if (!box || row.composeToId == 0 || n <= 0 || ownedOfSelected() < n * row.composeCount)
        return;
    const int price = n * row.composeCoin;
    if (box->getCoin() < price) {
        if (BGMManager* music = BGMManager::getInstance())
            music->playSound(kCoinShortSound);
        kiv::addToRunningScene(KivFortuneBuyCoinLayer::layer(), kPopupZOrder);
        ox::EventLog::emit("hero", "jewel compose refused: " + std::to_string(price) + " coins needed, " +
                                       std::to_string(box->getCoin()) + " owned");
        return;
    }
    // Both ids are copied before the inventory is touched: a change notice runs
    // refreshAfterChange, which can move m_selectedId to another jewel when the old one is used
    // up.
    const auto higher = static_cast<unsigned>(row.composeToId);
    const unsigned jewel = m_selectedId;
    // Coins are taken first, so a failed payment leaves the jewels untouched. With n 2,
    // composeCount 3 and composeCoin 200, 400 coins and 6 jewels become 2 higher ones.
    if (!box->decCoin(price, DEC_COIN_UPGRADE_RUNE))
        return;
    box->deleteItem(jewel, n * row.composeCount);
    box->addItem(higher, n, true);
    ox::EventLog::emit("hero", "composed " + std::to_string(n * row.composeCount) + " of " +
                                   std::to_string(jewel) + " into " + std::to_string(n) + " of " +
                                   std::to_string(higher) + " for " + std::to_string(price) + " coins");
    // The chosen count was meant for the old stock, so it starts over from what is left before the
    // page and grid are redrawn.
    resetComposeCount();
    updateUi();
    if (m_grid) {
        m_grid->updateItems();
        m_grid->updateUi();
    }
    std::map<std::string, std::string> values = {{"composed_item_id", std::to_string(higher)}};
    UmengWrapper::event("composed_jewel", &values);
}

void KivJewelComposeLayer::onSell(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    if (m_selectedId == 0)
        return;
    // Takes away a sell popup that is still open, so only one is tracked by m_sellLayer at a time.
    if (m_sellLayer)
        m_sellLayer->removeFromParent();
    m_sellLayer = KivItemSellLayer::layer(m_selectedId, this);
    kiv::addToRunningScene(m_sellLayer.get(), kPopupZOrder);
}

void KivJewelComposeLayer::onItemSellLayerOk() {
    if (!m_sellLayer)
        return;
    // The count is read before the popup is released, as it lives in the popup.
    const int count = m_sellLayer->getSellCount();
    m_sellLayer->setVisible(false);
    m_sellLayer->removeFromParent();
    m_sellLayer.reset();
    // Copied because the sale may move m_selectedId through the change notice, while the event
    // below must name the jewel that was sold.
    const unsigned jewel = m_selectedId;
    if (!KivItemSellLayer::sell(jewel, count))
        return;
    GameEventCenter::onGameEventNotify(GameEventSellJewel, static_cast<int>(jewel), count);
    refreshAfterChange();
}

void KivJewelComposeLayer::onItemSellLayerClose() {
    if (m_sellLayer) {
        m_sellLayer->setVisible(false);
        m_sellLayer->removeFromParent();
    }
    m_sellLayer.reset();
}

void KivJewelComposeLayer::onKivScrollViewCtrlItemSelect(unsigned itemId) {
    // Tapping the jewel already selected keeps the count the player has set; another jewel starts
    // from its own default.
    if (itemId != m_selectedId) {
        m_selectedId = itemId;
        resetComposeCount();
    }
    setTab();
    updateUi();
}

void KivJewelComposeLayer::onItemBoxItemChanged() {
    refreshAfterChange();
}

void KivJewelComposeLayer::refreshAfterChange() {
    if (m_grid) {
        // The cells are rebuilt first so that getFirstJewelId sees the current stock. It returns 0
        // when no jewel is left, and the grid gets the new id before its updateUi draws the
        // selection mark.
        m_grid->updateItems();
        if (ownedOfSelected() <= 0) {
            m_selectedId = m_grid->getFirstJewelId();
            m_grid->setSelelectJewelId(m_selectedId);
        }
        m_grid->updateUi();
    } else if (ownedOfSelected() <= 0) {
        m_selectedId = 0;
    }
    updateUi();
}

void KivJewelComposeLayer::onGetJinshi(ox::Ref* /*sender*/, unsigned int /*controlEvent*/) {
    kiv::addToRunningScene(KivJewelGuideLayer::layer(), kPopupZOrder);
}

ox::Node* KivJewelComposeLayerLoader::createNode(ox::Node* parent, ox::NodeReader* reader) {
    // Only a page inside another layout loads its own file. Doing so at the root as well would
    // start loading that file again from within its own loading.
    if (parent)
        return KivJewelComposeLayer::layer();
    return KivNodeLoader::createNode(parent, reader);
}
