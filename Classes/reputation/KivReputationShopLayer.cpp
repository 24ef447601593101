/*
 * Builds the reputation shop over the game scene and handles the choice of an item. initialize()
 * prepares the cell layout and the scroll view, and updateItems() turns the price rows into a grid
 * of cells, kept in m_cells with their item ids. onSelect() finds the pressed cell there and opens
 * the buy popup with the shop as listener, so the popup's wish to close comes back to
 * onReputationItemInfoLayerClose(). ReputationManager knows the open shop and is told when it
 * goes.
 */
#include "reputation/KivReputationShopLayer.h"

#include <string>

#include "GameScene.h"
#include "Helper.h"
#include "base/Data.h"
#include "base/Log.h"
#include "controls/ControlButton.h"
#include "controls/ScrollView.h"
#include "kiv/KivItemRows.h"
#include "kiv/KivScrollButton.h"
#include "label/LabelTTF.h"
#include "kiv/KivGameUiLayer.h"
#include "reputation/LoopTaskDb.h"
#include "reputation/ReputationItemDb.h"
#include "reputation/ReputationManager.h"

namespace {

const char* const kCellLayout = "reputation_item.kivi";

void setLabel(ox::Node* node, const std::string& text) {
    // The cast gives null for a missing node and for one that is not a label, so a cell layout may
    // lack a tagged child.
    if (auto* label = dynamic_cast<ox::LabelTTF*>(node))
        label->setString(text);
}

}  // namespace

const std::vector<KivReputationShopLayer::Member> KivReputationShopLayer::kMembers = {
    KIV_MEMBER("scroll_view_container", m_container),
    KIV_MEMBER("reputation_coin", m_coinLabel),
};

const std::vector<KivSelector> KivReputationShopLayer::kSelectors = {
    KIV_SELECTOR("on_close", onClose),
};

KivReputationShopLayer::KivReputationShopLayer() = default;

KivReputationShopLayer::~KivReputationShopLayer() {
    // A shop that goes without closing (the game scene leaving) is forgotten all the same.
    ReputationManager* reputation = ReputationManager::getInstance();
    // The comparison with this keeps a shop that is destroyed late from closing another one the
    // manager knows by then.
    if (reputation && reputation->getReputationShop() == this)
        reputation->onReputationShopClose();
}

KivReputationShopLayer* KivReputationShopLayer::layer() {
    GameScene* game = GameScene::getInstance();
    if (!game) {
        ox::logError("KivReputationShopLayer: no game scene to open the reputation shop on");
        return nullptr;
    }
    KivReputationShopLayer* shop = fromLayout("reputation_shop.kivi");
    if (!shop)
        return nullptr;
    shop->initialize();
    // The HUD's functions are hidden only once the layout has loaded, so a failed load leaves the
    // HUD as it was.
    if (KivGameUiLayer* hud = KivGameUiLayer::getInstance())
        hud->hideFunctionUi();
    game->addChild(shop, kZOrder);
    return shop;
}

void KivReputationShopLayer::initialize() {
    // The cell layout is read once and kept, as updateItems() builds each cell from the same data.
    // The release below has to follow the assignment, or the data could be gone before the member
    // holds it.
    if (!m_cellLayout) {
        ox::Data* layout = KivLoaderFactory::getLayoutData(kCellLayout);
        m_cellLayout = layout;
        if (layout)
            layout->release();  // the pointer keeps the one reference
    }
    onReputationCoinChanged();
    // Testing m_scrollView keeps a second call from adding another scroll view to the container.
    if (m_container && !m_scrollView) {
        m_scrollView = ox::ScrollView::create(m_container->getContentSize());
        m_scrollView->setTag(KivScrollButton::kScrollAreaTag);
        m_scrollView->setBounceable(false);
        m_container->addChild(m_scrollView);
    }
    updateItems();
}

void KivReputationShopLayer::updateItems() {
    std::vector<ReputationItemDbInfo> rows;
    ReputationItemDb::loadReputationItemsDbInfo(rows);
    // Emptied along with the list below, so onSelect() compares only with cells of the latest
    // fill.
    m_cells.clear();
    if (!m_container || !m_scrollView)
        return;
    m_container->setVisible(true);
    ox::Node* list = m_scrollView->getContainer();
    list->removeAllChildren();

    // Rows without an item are dropped before the grid is measured; skipping them while placing
    // cells would leave gaps and count too many lines.
    std::vector<std::pair<ReputationItemDbInfo, BItemDbInfo>> items;
    for (const ReputationItemDbInfo& row : rows) {
        BItemDbInfo item = kiv::itemRow(row.itemId);
        if (item.type == BITEM_TYPE_INVALID) {
            ox::logError("KivReputationShopLayer: %s: \"reputation_item\" item %u has no item row; not sold",
                         LoopTaskDb::kDbName, row.itemId);
            continue;
        }
        items.emplace_back(row, item);
    }

    const ox::Size area = m_container->getContentSize();
    const float width = area.width;
    const float height = area.height;
    // Rounds up to whole lines: if kColumns were 3, seven items would give (7 + 2) / 3 = 3 lines
    // and six would give 2.
    const int rowCount = (static_cast<int>(items.size()) + kColumns - 1) / kColumns;
    // One line is height / kRowsShown tall. If height were 400 and kRowsShown 4, six lines would
    // make 600 and scroll, while two would make 200 and be raised to 400, so that the cells still
    // hang from the top edge and dragging is off.
    float contentHeight = static_cast<float>(rowCount) * height / kRowsShown;
    const bool scrolls = contentHeight >= height;
    if (!scrolls)
        contentHeight = height;
    m_scrollView->setContentSize(ox::Size(width, contentHeight));
    m_scrollView->setTouchEnabled(scrolls);
    m_scrollView->setDirection(ox::ScrollViewDirection::Vertical);
    m_scrollView->setContentOffset(m_scrollView->minContainerOffset());

    for (size_t i = 0; i < items.size(); ++i) {
        const ReputationItemDbInfo& row = items[i].first;
        const BItemDbInfo& item = items[i].second;
        ox::Node* cell = m_cellLayout ? KivLoaderFactory::loadNodeFromData(m_cellLayout.get()) : nullptr;
        // One failed cell ends the fill, since the others would be built from the same data.
        if (!cell)
            break;
        const int column = static_cast<int>(i) % kColumns;
        const int line = static_cast<int>(i) / kColumns;
        cell->setPosition(ox::Vec2(
            width / kColumns * static_cast<float>(column) + width / (2 * kColumns),
            contentHeight - height / kRowsShown * static_cast<float>(line) - height / (2 * kRowsShown)));
        setLabel(cell->getChildByTag(kPriceTag), formatTextString("%u", row.reputationPrice));
        setLabel(cell->getChildByTag(kNameTag), item.name);
        kiv::showWhole(cell->getChildByTag(kIconTag), kiv::itemIcon(item));
        if (auto* select = dynamic_cast<ox::ControlButton*>(cell->getChildByTag(kSelectTag)))
            select->addTargetWithActionForControlEvents(this, &KivReputationShopLayer::onSelect,
                                                        ox::ControlEvent::TouchUpInside);
        cell->setName("reputation_item_" + std::to_string(row.itemId));
        list->addChild(cell);
        m_cells.push_back({row.itemId, cell});
    }
}

void KivReputationShopLayer::onSelect(ox::Ref* sender, unsigned int controlEvent) {
    (void)controlEvent;
    for (const Cell& cell : m_cells) {
        // The sender is the button inside a cell, not the cell itself, so each cell's tagged child
        // is compared with it.
        if (static_cast<ox::Ref*>(cell.node->getChildByTag(kSelectTag)) != sender)
            continue;
        // An open popup is removed first; overwriting m_infoLayer would leave the old one on
        // screen with nothing pointing to it.
        if (m_infoLayer)
            onReputationItemInfoLayerClose();
        m_chosenItemId = cell.itemId;
        m_infoLayer = KivReputationItemInfoLayer::layer(cell.itemId, this);
        // The popup is null when its layout cannot be read; the close handler tests for that.
        if (m_infoLayer)
            addChild(m_infoLayer);
        return;
    }
}

void KivReputationShopLayer::onReputationItemInfoLayerClose() {
    if (!m_infoLayer)
        return;
    m_infoLayer->setVisible(false);
    // The call can come from the popup's own button handler, and the removal can drop the last
    // reference to it, so the pointer is cleared and not used again. A second request then returns
    // at the test above.
    m_infoLayer->removeFromParent();
    m_infoLayer = nullptr;
}

void KivReputationShopLayer::onReputationCoinChanged() {
    const ReputationManager* reputation = ReputationManager::getInstance();
    // initialize() uses this for the first value too; without a manager the label reads 0.
    if (m_coinLabel)
        m_coinLabel->setString(
            formatTextString("%d", static_cast<int>(reputation ? reputation->getReputationCoin() : 0)));
}

void KivReputationShopLayer::onClose(ox::Ref* sender, unsigned int controlEvent) {
    (void)sender;
    (void)controlEvent;
    if (ReputationManager* reputation = ReputationManager::getInstance())
        if (reputation->getReputationShop() == this)
            reputation->onReputationShopClose();
    removeFromParent();
}
