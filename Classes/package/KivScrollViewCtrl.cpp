/*
 * Lays out the inventory items of one tab as a scrolling grid and carries out what the player does
 * with a tapped item. updateItems rebuilds the cells from the item box, while updateUi only
 * refreshes pictures, counts and marks, so a rebuild must be followed by updateUi. A tap stores
 * the id in m_selectedId; on the jewel tab the listener is told, elsewhere an info popup opens
 * whose callbacks sell, read or use that id. Opened packages and coin or diamond foods play an
 * effect first and show the received items after a delay.
 */
#include "package/KivScrollViewCtrl.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>

#include "BGMManager.h"
#include "BItemBox.h"
#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "base/Director.h"
#include "base/EventLog.h"
#include "controls/ControlButton.h"
#include "direct/PrizeMissionManager.h"
#include "kiv/KivEquipmentCtrl.h"
#include "kiv/KivItemRows.h"
#include "kiv/KivLoaderFactory.h"
#include "kiv/KivScreen.h"
#include "label/LabelTTF.h"
#include "playGuide/KivPlayGuideLayer.h"
#include "scene/Scene.h"
#include "sprite/Sprite.h"
#include "sprite/SpriteFrameCache.h"
#include "sprite/TextureCache.h"

namespace {

constexpr int kPopupZOrder = 10;
constexpr int kOwnTouchPriority = 1;
constexpr int kCellTouchPriority = 2;
// Rarities from 0 up to and including this one are shown; itemIdsOfTab leaves out items beyond it.
constexpr int kMaxRarity = 4;
// The items that useFortuneFood adds to the box for a coin or diamond food.
constexpr unsigned kCoinItem = 90001;
constexpr unsigned kDiamondItem = 80001;
const char* const kEmptyBox = "ui_bag_iconts_kong.png";
const char* const kOpenSound = "sound/baoguo_tanchubaoguo.mp3";
const char* const kPackageEffect = "package_use_effect.kivi";
const char* const kOneItemEffect = "get_item_effect.kivi";

// The place of a kind in the grid's order; -1 for kinds the bag does not show.
int categoryOf(unsigned itemId) {
    // Lower numbers come first in the grid. Kinds that share a number are ordered among themselves
    // by rarity alone, and itemIdsOfTab drops ids that give -1.
    switch (BItemBox::getItemTypeById(itemId)) {
    case BITEM_TYPE_PACKAGE: return 0;
    case BITEM_TYPE_FOOD: return 1;
    case BITEM_TYPE_JEWEL: return 2;
    case BITEM_TYPE_EQUIPMENT:
    case BITEM_TYPE_TASK:
    case BITEM_TYPE_EQUIPMENT_PIECE: return 3;
    case BITEM_TYPE_VALUABLES:
    case BITEM_TYPE_MONSTER_PIECE: return 4;
    default: return -1;
    }
}

void playSound(const char* path) {
    if (BGMManager* music = BGMManager::getInstance())
        music->playSound(path);
}

ox::Sprite* emptyBox() {
    ox::SpriteFrameCache* frames = ox::SpriteFrameCache::getInstance();
    // The sheet is loaded only when the frame is not in the cache, as an empty box may be the
    // first thing drawn from it.
    if (!frames->hasSpriteFrame(kEmptyBox))
        frames->addSpriteFramesWithFile(KivEquipmentCtrl::kFrameSheet);
    return ox::Sprite::createWithSpriteFrameName(kEmptyBox);
}

void addOverRunningScene(ox::Node* popup) {
    kiv::addToRunningScene(popup, kPopupZOrder);
}

}  // namespace

KivScrollViewCtrl* KivScrollViewCtrl::create(int columns, const ox::Size& size) {
    auto* grid = new KivScrollViewCtrl();
    // At least one column, since updateItems divides by this number.
    grid->m_columns = std::max(1, columns);
    grid->setViewSize(size);
    if (!grid->init()) {
        // Deleted directly because it has not been handed to the autorelease pool yet.
        delete grid;
        return nullptr;
    }
    // The caller has to add the grid to a parent or retain it, or the pool releases it.
    grid->autorelease();
    grid->setViewSize(size);
    grid->setTouchPriority(kOwnTouchPriority);
    grid->updateItems();
    grid->updateUi();
    return grid;
}

// The popups sit in the running scene, not under the grid, and have the grid as their listener.
// Closing them here keeps them from calling a deleted grid.
KivScrollViewCtrl::~KivScrollViewCtrl() {
    close(m_infoLayer);
    close(m_sellLayer);
    close(m_useLayer);
}

bool KivScrollViewCtrl::init() {
    return ox::ScrollView::init();
}

// Collects the ids of the tab's kinds, drops those with an unknown kind or rarity, and sorts the
// rest. An index without a case gives an empty list, and so an all-empty grid.
std::vector<unsigned> KivScrollViewCtrl::itemIdsOfTab() const {
    std::vector<unsigned> ids;
    BItemBox* box = BItemBox::getInstance();
    if (!box)
        return ids;
    auto ofType = [box, &ids](BItemType type) {
        std::vector<unsigned> found;
        box->getItemsByType(type, found);
        ids.insert(ids.end(), found.begin(), found.end());
    };
    switch (m_tabIndex) {
    case 0: box->getAllItemIds(ids); break;
    case 1: ofType(BITEM_TYPE_FOOD); break;
    case 2:
        ofType(BITEM_TYPE_TASK);
        ofType(BITEM_TYPE_EQUIPMENT);
        ofType(BITEM_TYPE_EQUIPMENT_PIECE);
        break;
    case 3: ofType(BITEM_TYPE_PACKAGE); break;
    case 4:
        ofType(BITEM_TYPE_VALUABLES);
        ofType(BITEM_TYPE_MONSTER_PIECE);
        break;
    case kJewelTab: ofType(BITEM_TYPE_JEWEL); break;
    default: break;
    }
    struct Ranked {
        unsigned id;
        int category;
        int rarity;
    };
    std::vector<Ranked> ranked;
    for (unsigned id : ids) {
        const int category = categoryOf(id);
        const int rarity = box->getItemDbInfo(id).rarity;
        if (category >= 0 && rarity >= 0 && rarity <= kMaxRarity)
            ranked.push_back({id, category, rarity});
    }
    // By category, then from high to low rarity: a food of rarity 1, a food of rarity 3 and a
    // package of rarity 0 come out as package, food 3, food 1. The sort is stable, so equal items
    // keep the order in which they were collected.
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        return a.category != b.category ? a.category < b.category : a.rarity > b.rarity;
    });
    std::vector<unsigned> sorted;
    for (const Ranked& item : ranked)
        sorted.push_back(item.id);
    return sorted;
}

void KivScrollViewCtrl::updateItems() {
    // The records point to nodes that removeAllChildren is about to take away, so they go first.
    m_cells.clear();
    ox::Node* container = getContainer();
    if (!container)
        return;
    container->removeAllChildren();
    const std::vector<unsigned> ids = itemIdsOfTab();
    const int count = static_cast<int>(ids.size());
    const int minSlots = kMinRows * m_columns;
    // Rounds up to full rows by integer division: with 7 columns, 23 items give (23 + 6) / 7 * 7 =
    // 28 slots. Short lists are padded to kMinRows rows.
    m_slotCount = count < minSlots ? minSlots : (count + m_columns - 1) / m_columns * m_columns;
    const int rows = m_slotCount / m_columns;
    const ox::Size view = getViewSize();
    const float height = static_cast<float>(rows) * kCellHeight;
    setContentSize(ox::Size(view.width, height));
    // Done after the content size is set, because the offset depends on it. Each rebuild therefore
    // also resets the scroll position.
    setContentOffset(minContainerOffset(), false);

    const BItemBox* box = BItemBox::getInstance();
    for (int i = 0; i < m_slotCount; ++i) {
        // Rows are filled from left to right and counted down from the top edge. With 7 columns,
        // index 9 is column 2 of row 1, so its y is height minus one kCellHeight and kCellOffset.
        const ox::Vec2 at(static_cast<float>(i % m_columns) * kCellWidth + kCellOffset,
                          height - static_cast<float>(i / m_columns) * kCellHeight - kCellOffset);
        ox::Node* root = nullptr;
        if (i < count && box && box->getItemCount(ids[i]) > 0)
            root = m_cellLayout.build();
        // Padding slots, items with no stock and cells whose layout fails all become an empty box.
        // They get no record, so an index into m_cells is not always a slot number.
        if (!root) {
            if (ox::Sprite* empty = emptyBox()) {
                empty->setPosition(at);
                container->addChild(empty);
            }
            continue;
        }
        ItemCtrl cell;
        cell.id = ids[i];
        cell.root = root;
        // A part missing from the layout, or of another type, becomes null; the code below and
        // updateUi test each part before using it.
        cell.button = dynamic_cast<ox::ControlButton*>(root->getChildByTag(kButtonTag));
        cell.icon = dynamic_cast<ox::Sprite*>(root->getChildByTag(kIconTag));
        cell.countGroup = root->getChildByTag(kCountTag);
        cell.count = cell.countGroup ? dynamic_cast<ox::LabelTTF*>(cell.countGroup->getChildByTag(0)) : nullptr;
        cell.frame = root->getChildByTag(kFrameTag);
        cell.newMark = root->getChildByTag(kNewTag);
        cell.selectMark = root->getChildByTag(kSelectTag);
        if (cell.button) {
            cell.button->setName("bag_item_" + std::to_string(cell.id));
            cell.button->setTouchPriority(kCellTouchPriority);
            cell.button->addTargetWithActionForControlEvents(this, &KivScrollViewCtrl::onSelect,
                                                             ox::ControlEvent::TouchUpInside);
        }
        root->setPosition(at);
        container->addChild(root);
        m_cells.push_back(cell);
    }
}

// Keeps the cells and the scroll position, and reads counts and new marks from the box again. It
// neither adds nor removes cells, so an item that is used up needs updateItems first.
void KivScrollViewCtrl::updateUi() {
    const BItemBox* box = BItemBox::getInstance();
    for (const ItemCtrl& cell : m_cells) {
        const BItemDbInfo item = kiv::itemRow(cell.id);
        kiv::showWhole(cell.icon, kiv::itemIcon(item));
        if (cell.newMark)
            cell.newMark->setVisible(box && box->isItemNew(cell.id));
        kiv::showRarityFrame(cell.frame, item.rarity, ox::Size(kFrameWidth, kFrameHeight));
        const int owned = box ? box->getItemCount(cell.id) : 0;
        // A single item shows no number; the count appears from 2 up.
        if (cell.countGroup)
            cell.countGroup->setVisible(owned >= 2);
        if (cell.count && owned >= 2)
            cell.count->setString(std::to_string(owned));
        // The mark belongs to the jewel tab only, although m_selectedId is set by taps on the
        // other tabs too.
        if (cell.selectMark)
            cell.selectMark->setVisible(m_tabIndex == kJewelTab && cell.id == m_selectedId);
    }
}

void KivScrollViewCtrl::selectFirstJewel() {
    // With no cells the old selection stays, unlike getFirstJewelId, which then returns 0.
    if (!m_cells.empty())
        m_selectedId = m_cells.front().id;
}

unsigned KivScrollViewCtrl::getFirstJewelId() const {
    return m_cells.empty() ? 0 : m_cells.front().id;
}

void KivScrollViewCtrl::onSelect(ox::Ref* sender, unsigned int /*controlEvent*/) {
    const ItemCtrl* tapped = nullptr;
    // One pass clears every mark and finds the tapped cell by its button.
    for (const ItemCtrl& cell : m_cells) {
        if (cell.selectMark)
            cell.selectMark->setVisible(false);
        if (cell.button && cell.button == sender)
            tapped = &cell;
    }
    if (!tapped)
        return;
    m_selectedId = tapped->id;
    if (m_tabIndex == kJewelTab) {
        // Copied, and the cell pointer is not used again, since the listener is free to change the
        // selection or rebuild the cells. updateUi afterwards puts the mark on whatever is
        // selected then.
        const unsigned id = m_selectedId;
        if (m_listener)
            m_listener->onKivScrollViewCtrlItemSelect(id);
        updateUi();
        return;
    }
    // An info popup that is still open is closed before m_infoLayer takes the new one.
    close(m_infoLayer);
    m_infoLayer = KivItemInfoLayer::layer(m_selectedId, this);
    addOverRunningScene(m_infoLayer.get());
}

void KivScrollViewCtrl::onItemInfoLayerClose() {
    close(m_infoLayer);
}

void KivScrollViewCtrl::onItemInfoLayerSell() {
    close(m_infoLayer);
    close(m_sellLayer);
    // Works on the id stored by the last tap; the popup reports back through onItemSellLayerOk or
    // onItemSellLayerClose.
    m_sellLayer = KivItemSellLayer::layer(m_selectedId, this);
    addOverRunningScene(m_sellLayer.get());
}

void KivScrollViewCtrl::onItemInfoLayerRead() {
    close(m_infoLayer);
    const BItemDbInfo item = kiv::itemRow(m_selectedId);
    addOverRunningScene(KivPlayGuideLayer::layer(static_cast<unsigned>(item.playGuideId)));
}

void KivScrollViewCtrl::onItemInfoLayerUse() {
    close(m_infoLayer);
    BItemBox* box = BItemBox::getInstance();
    if (box) {
        const int kind = BItemBox::getItemTypeById(m_selectedId);
        // Packages and coin or diamond foods are used up at once. Experience foods open a popup to
        // choose who eats, and onItemUseLayerUse then handles each one eaten. Other kinds only get
        // the refresh below.
        if (kind == BITEM_TYPE_PACKAGE) {
            usePackage(m_selectedId);
        } else if (kind == BITEM_TYPE_FOOD) {
            BFoodDbInfo food;
            food.id = m_selectedId;
            box->getFoodDbInfo(food);
            if (food.effectType == BFOOD_EFFECT_COIN || food.effectType == BFOOD_EFFECT_DIAMOND) {
                useFortuneFood(food);
            } else if (food.effectType == BFOOD_EFFECT_HERO_EXP || food.effectType == BFOOD_EFFECT_PET_EXP) {
                close(m_useLayer);
                m_useLayer = KivItemUseLayer::layer(m_selectedId, this);
                addOverRunningScene(m_useLayer.get());
            }
        }
    }
    // Rebuilds instead of only refreshing, because using the last one must remove its cell and a
    // package may have added new kinds.
    updateItems();
    updateUi();
}

void KivScrollViewCtrl::usePackage(unsigned packageId) {
    // Not tested for null: the caller, onItemInfoLayerUse, has already made sure that the box
    // exists.
    BItemBox* box = BItemBox::getInstance();
    PackageDbInfo package;
    package.id = packageId;
    // Looked up before anything is deleted, so a package without a row costs the player nothing.
    if (!box->getPackageDbInfo(package)) {
        ox::EventLog::emit("hero", "bag: no package row " + std::to_string(packageId));
        return;
    }
    // Only a package that was really there is opened.
    if (!box->deleteItem(packageId, 1))
        return;
    PrizeMissionManager::getInstance()->addUseItemCount(static_cast<int>(packageId), 1);
    // Slots that this package leaves unused would otherwise still show the contents of the
    // previous one.
    for (OneItem& entry : m_packageItems)
        entry = OneItem();
    std::string icons[PackageDbInfo::kItemCount];
    std::string granted;
    for (int i = 0; i < PackageDbInfo::kItemCount; ++i) {
        const auto item = static_cast<unsigned>(package.items[i]);
        const int count = package.counts[i];
        // A skipped slot stays empty at its own index, so item i always matches place i in the
        // effect.
        if (count <= 0)
            continue;
        box->addItem(item, count, true);
        icons[i] = kiv::itemRow(item).icon;
        m_packageItems[i] = OneItem{item, count};
        granted += (granted.empty() ? "" : ",") + std::to_string(item) + "x" + std::to_string(count);
    }
    ox::EventLog::emit("hero", "bag: opened package " + std::to_string(packageId) + ": " + granted);
    // These pointers refer to the strings in icons, which live until this method ends; the effect
    // uses them during the call. A null entry marks a slot without a picture.
    const char* iconPaths[PackageDbInfo::kItemCount];
    for (int i = 0; i < PackageDbInfo::kItemCount; ++i)
        iconPaths[i] = icons[i].empty() ? nullptr : icons[i].c_str();
    doGetItemsEffect(iconPaths);
    showGetItemsLater(m_packageItems);
}

void KivScrollViewCtrl::useFortuneFood(const BFoodDbInfo& food) {
    BItemBox* box = BItemBox::getInstance();
    // Everything that is not a coin food counts as diamonds, so the caller must let only these two
    // effect types through.
    const unsigned grant = food.effectType == BFOOD_EFFECT_COIN ? kCoinItem : kDiamondItem;
    // The food is removed first, and nothing is granted when that fails.
    if (!box->deleteItem(food.id, 1))
        return;
    box->addItem(grant, food.value, true);
    PrizeMissionManager::getInstance()->addUseItemCount(static_cast<int>(food.id), 1);
    // Only the first slot is written, as such a food gives one kind of item.
    m_singleItems[0] = OneItem{grant, food.value};
    ox::EventLog::emit("hero", "bag: used " + std::string(food.name) + " for " + std::to_string(food.value) +
                                   (grant == kCoinItem ? " coins" : " diamonds"));
    const BItemDbInfo grantRow = kiv::itemRow(grant);
    doGetOneItemEffect(grantRow.icon);
    showGetItemsLater(m_singleItems);
}

void KivScrollViewCtrl::doGetItemsEffect(const char* const (&icons)[PackageDbInfo::kItemCount]) {
    playSound(kOpenSound);
    ox::Node* effect = KivLoaderFactory::loadNodeFromLayout(kPackageEffect);
    if (!effect)
        return;
    for (int i = 0; i < PackageDbInfo::kItemCount; ++i) {
        ox::Node* place = effect->getChildByTag(i);
        if (!place)
            continue;
        // Each place has the slot number as its tag and holds its picture under tag 0. A place
        // with nothing to show has its own animation stopped.
        if (icons[i])
            kiv::showWhole(place->getChildByTag(0), ox::TextureCache::getInstance()->addImage(icons[i]));
        else
            place->stopAllActions();
    }
    // The effect removes itself after kReceivedDelay, the same delay after which showGetItemsLater
    // opens the list of received items.
    effect->runAction(ox::Sequence::create(std::vector<ox::FiniteTimeAction*>{
        ox::DelayTime::create(kReceivedDelay), ox::RemoveSelf::create()}));
    kiv::addToRunningScene(effect, kEffectZOrder);
}

void KivScrollViewCtrl::doGetOneItemEffect(const char* icon) {
    playSound(kOpenSound);
    ox::Node* effect = KivLoaderFactory::loadNodeFromLayout(kOneItemEffect);
    if (!effect)
        return;
    if (ox::Node* glow = effect->getChildByTag(1))
        glow->setVisible(true);
    // Here the picture is two levels down, under tag 0 of the node with tag 0. A null or empty
    // path passes a null texture instead of trying to load a file.
    if (ox::Node* holder = effect->getChildByTag(0))
        kiv::showWhole(holder->getChildByTag(0),
                       icon && icon[0] ? ox::TextureCache::getInstance()->addImage(icon) : nullptr);
    effect->runAction(ox::Sequence::create(std::vector<ox::FiniteTimeAction*>{
        ox::DelayTime::create(kReceivedDelay), ox::RemoveSelf::create()}));
    kiv::addToRunningScene(effect, kEffectZOrder);
}

void KivScrollViewCtrl::showGetItemsLater(const OneItem (&items)[KivGetItemsCtrl::kSlotCount]) {
    // The entries are copied and captured by value, because the arrays passed in are members that
    // another use can overwrite before the delay is over.
    std::array<OneItem, KivGetItemsCtrl::kSlotCount> entries;
    std::copy(std::begin(items), std::end(items), entries.begin());
    runAction(ox::Sequence::create(std::vector<ox::FiniteTimeAction*>{
        ox::DelayTime::create(kReceivedDelay), ox::CallFunc::create([entries] {
            KivGetItemsCtrl* popup = KivGetItemsCtrl::layer();
            if (!popup)
                return;
            OneItem shown[KivGetItemsCtrl::kSlotCount];
            std::copy(entries.begin(), entries.end(), shown);
            popup->initItems(shown, nullptr, nullptr);
            kiv::addToRunningScene(popup, KivGetItemsCtrl::kZOrder);
        })}));
}

void KivScrollViewCtrl::onItemSellLayerOk() {
    if (!m_sellLayer)
        return;
    // Read before the popup is closed, as the count belongs to it.
    const int count = m_sellLayer->getSellCount();
    close(m_sellLayer);
    KivItemSellLayer::sell(m_selectedId, count);
    const BItemBox* box = BItemBox::getInstance();
    if (!box)
        return;
    // Rebuilds only when the last one was sold. Otherwise updateUi is enough and the player keeps
    // the scroll position, which updateItems would reset.
    if (box->getItemCount(m_selectedId) <= 0)
        updateItems();
    updateUi();
}

void KivScrollViewCtrl::onItemSellLayerClose() {
    close(m_sellLayer);
}

void KivScrollViewCtrl::onItemUseLayerClose() {
    close(m_useLayer);
}

void KivScrollViewCtrl::onItemUseLayerUse() {
    const BItemBox* box = BItemBox::getInstance();
    // The popup stays open and can report several uses in a row. The grid is rebuilt only once the
    // food has run out; until then just its number changes.
    if (!box || box->getItemCount(m_selectedId) <= 0)
        updateItems();
    updateUi();
}
