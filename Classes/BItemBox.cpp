/*
 * Keeps the balances and item stacks of the open save slot and pays items in and out. A grant
 * passes from addItem, which counts it for the missions, to doAddItem, which hands it to the coin,
 * diamond or pet side or changes a cell. Listeners are told after a change is made, so they read
 * the new state. Item rows come from the database through maps filled on first use. The
 * constructor restores the state from the save file, so that file must be open before
 * createInstance.
 */
#include "BItemBox.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "BItemBoxEvent.h"
#include "HeroDataCenter.h"
#include "PetManager.h"
#include "StoryManager.h"
#include "UmengWrapper.h"
#include "base/Log.h"
#include "direct/PrizeMissionManager.h"
#include "save/SaveFile.h"

namespace {

BItemBox* g_instance = nullptr;

std::string decimal(long long value) {
    char text[32];
    snprintf(text, sizeof text, "%lld", value);
    return text;
}

// Copies a cached derived row, or loads it and caches it when found.
template <typename Row, typename Loader>
bool cachedRow(std::map<unsigned, Row>& cache, Row& row, Loader load) {
    auto it = cache.find(row.id);
    if (it != cache.end()) {
        row = it->second;
        return true;
    }
    // A miss is not remembered here: an id without a row is queried again on the next call.
    if (!load(row))
        return false;
    cache[row.id] = row;
    return true;
}

}  // namespace

BItemBox* BItemBox::createInstance() {
    if (!g_instance)
        g_instance = new BItemBox();
    return g_instance;
}

BItemBox* BItemBox::getInstance() {
    return g_instance;
}

void BItemBox::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}

BItemBox::BItemBox() {
    // g_instance is still null while this runs, so code reached from doLoad must not rely on
    // getInstance(). No listener is registered yet either, so the notices sent while loading reach
    // nobody.
    doLoad();
}

// --- items

bool BItemBox::addItem(unsigned id, int count, bool isNew) {
    if (count <= 0)
        return false;
    PrizeMissionManager::getInstance()->addItemCounts(static_cast<int>(id), count);
    return doAddItem(id, count, isNew);
}

bool BItemBox::doAddItem(unsigned id, int count, bool isNew) {
    // The kind is the id divided by 10000: 80001 gives 8, diamonds, and 120003 gives 12, a pet.
    // These three kinds return before a cell is made, so the cells, and with them the saved list,
    // never hold them.
    switch (getItemTypeById(id)) {
        case BITEM_TYPE_DIAMOND:
            addDiamond(count, ADD_DIAMOND_ITEM);
            return true;
        case BITEM_TYPE_COIN:
            addCoin(count, ADD_COIN_ITEM);
            return true;
        case BITEM_TYPE_PET: {
            const unsigned petId = static_cast<unsigned>(getItemDbInfo(id).param);
            if (PetManager* pets = PetManager::getInstance())
                pets->addPet(petId, false);
            else
                ox::logError("BItemBox: pet item %u granted without a pet model", id);
            return true;
        }
        default:
            break;
    }
    if (BItemBoxCellInfo* cell = findCell(id)) {
        cell->count += count;
        cell->isNew = isNew;
    } else {
        BItemBoxCellInfo added;
        added.id = id;
        added.count = count;
        added.isNew = isNew;
        m_cells.push_back(added);
    }
    notifyItemChanged();
    return true;
}

bool BItemBox::deleteItem(unsigned id, int count) {
    auto it =
        std::find_if(m_cells.begin(), m_cells.end(), [id](const BItemBoxCellInfo& c) { return c.id == id; });
    // The end test comes first, so the count is read only from a cell that exists.
    if (it == m_cells.end() || count <= 0 || it->count < count) {
        ox::log("BItemBox: cannot take %d of item %u (owned %d)", count, id,
                it == m_cells.end() ? 0 : it->count);
        return false;
    }
    it->count -= count;
    // Erasing the emptied cell keeps each count at 1 or more. The row lookup before it touches the
    // row caches and not the cells, so the iterator is still valid.
    if (it->count == 0) {
        const double price = getItemDbInfo(id).diamondPrice;
        UmengWrapper::useItem(decimal(id).c_str(), count, price);
        m_cells.erase(it);
    }
    notifyItemChanged();
    return true;
}

void BItemBox::deleteAllTaskItems() {
    // The ids are gathered before anything is deleted, because deleteItem erases from the cells.
    std::vector<unsigned> taskIds;
    getItemsByType(BITEM_TYPE_TASK, taskIds);
    for (unsigned id : taskIds)
        deleteItem(id, getItemCount(id));
}

int BItemBox::getItemCount(unsigned id) const {
    const BItemBoxCellInfo* cell = findCell(id);
    return cell ? cell->count : 0;
}

bool BItemBox::isItemNew(unsigned id) const {
    const BItemBoxCellInfo* cell = findCell(id);
    return cell && cell->isNew;
}

void BItemBox::setItemNotNew(unsigned id) {
    if (BItemBoxCellInfo* cell = findCell(id))
        cell->isNew = false;
}

void BItemBox::setAllItemNotNew() {
    for (auto& cell : m_cells)
        cell.isNew = false;
}

void BItemBox::getItemsByType(BItemType type, std::vector<unsigned>& ids) {
    // The rows may be loaded on the way, so walk a copy of the ids.
    std::vector<unsigned> cellIds;
    getAllItemIds(cellIds);
    for (unsigned id : cellIds) {
        // This compares the type column of the row, not the kind taken from the id, which
        // getAllMonsterPieces tests.
        if (getItemDbInfo(id).type == type)
            ids.push_back(id);
    }
}

void BItemBox::getAllMonsterPieces(std::vector<BItemBoxCellInfo>& cells) const {
    for (const auto& cell : m_cells) {
        if (getItemTypeById(cell.id) == BITEM_TYPE_MONSTER_PIECE)
            cells.push_back(cell);
    }
}

void BItemBox::getAllItemIds(std::vector<unsigned>& ids) const {
    ids.clear();
    for (const auto& cell : m_cells)
        ids.push_back(cell.id);
}

// The pointer holds only until a cell is added or erased, since both can move the vector's
// elements.
BItemBoxCellInfo* BItemBox::findCell(unsigned id) {
    for (auto& cell : m_cells) {
        if (cell.id == id)
            return &cell;
    }
    return nullptr;
}

const BItemBoxCellInfo* BItemBox::findCell(unsigned id) const {
    return const_cast<BItemBox*>(this)->findCell(id);
}

// --- coins and diamonds

void BItemBox::addCoin(int amount, ADD_COIN_TYPE /*reason*/) {
    if (amount < 0)
        return;
    m_coin += amount;
    notifyCoinChanged();
}

void BItemBox::addDiamond(int amount, ADD_DIAMOND_TYPE /*reason*/) {
    if (amount < 0)
        return;
    m_diamond += amount;
    notifyDiamondChanged();
}

void BItemBox::addPurchasedDiamond(int amount, const char* /*productId*/) {
    // Raises the purchased total alone: the spendable balance stays as it is and no listener is
    // told, so the diamonds themselves need a call to addDiamond.
    m_purchasedDiamond += amount;
}

bool BItemBox::decCoin(int amount, DEC_COIN_TYPE reason) {
    // With 100 coins owned, spending 100 passes and leaves 0, while 101 is refused. The negative
    // test matters too, since subtracting a negative amount would add coins.
    if (amount < 0 || amount > m_coin) {
        ox::log("BItemBox: cannot spend %d coins (owned %d)", amount, m_coin);
        return false;
    }
    m_coin -= amount;
    notifyCoinChanged();
    sendSpendEvent("useCoin", "coin", amount, reason);
    return true;
}

bool BItemBox::decDiamond(int amount, DEC_DIAMOND_TYPE reason) {
    if (amount < 0 || amount > m_diamond) {
        ox::log("BItemBox: cannot spend %d diamonds (owned %d)", amount, m_diamond);
        return false;
    }
    m_diamond -= amount;
    m_usedDiamond += amount;
    notifyDiamondChanged();
    sendSpendEvent("useDiamond", "diamond", amount, reason);
    return true;
}

// The reason number has a meaning only together with the event name: 2 is DEC_COIN_UPGRADE_ROLE
// for coins but DEC_DIAMOND_BUY_COIN for diamonds. Without a hero or a story the value sent is 0.
void BItemBox::sendSpendEvent(const char* event, const char* amountKey, int amount, int reason) {
    const HeroDataCenter* hero = HeroDataCenter::getInstance();
    const StoryManager* story = StoryManager::getInstance();
    std::map<std::string, std::string> values;
    values[amountKey] = decimal(amount);
    values["scene"] = decimal(reason);
    values["level"] = decimal(hero ? hero->getRoleInfo().getLevel() : 0);
    values["storyId"] = decimal(story ? static_cast<int>(story->getCurrentStoryId()) : 0);
    UmengWrapper::event(event, &values);
}

// --- item rows

BItemDbInfo BItemBox::getItemDbInfo(unsigned id) {
    // Returning a food, jewel, package or equipment record by value cuts it down to its common
    // item part. Code that needs the further columns, such as the upgrade path, must call the
    // typed getter.
    switch (getItemTypeById(id)) {
        case BITEM_TYPE_FOOD: {
            BFoodDbInfo row;
            row.id = id;
            getFoodDbInfo(row);
            return row;
        }
        case BITEM_TYPE_JEWEL: {
            JewelDbInfo row;
            row.id = id;
            getJewelDbInfo(row);
            return row;
        }
        case BITEM_TYPE_PACKAGE: {
            PackageDbInfo row;
            row.id = id;
            getPackageDbInfo(row);
            return row;
        }
        case BITEM_TYPE_EQUIPMENT: {
            BEquipmentDbInfo row;
            row.id = id;
            getEquipDbInfo(row);
            return row;
        }
        default:
            break;
    }
    auto it = m_itemRows.find(id);
    if (it != m_itemRows.end())
        return it->second;
    // An id the table lacks is cached too, as its empty row, so it is asked for only once.
    BItemDbInfo row;
    row.id = id;
    BItemDb::loadItemDbInfo(row);
    m_itemRows[id] = row;
    return row;
}

bool BItemBox::getFoodDbInfo(BFoodDbInfo& row) {
    return cachedRow(m_foodRows, row, [](BFoodDbInfo& r) { return BFoodDb::loadFoodDbInfo(r) != 0; });
}

bool BItemBox::getJewelDbInfo(JewelDbInfo& row) {
    return cachedRow(m_jewelRows, row, [](JewelDbInfo& r) { return JewelDb::loadJewelDbInfo(r) != 0; });
}

bool BItemBox::getPackageDbInfo(PackageDbInfo& row) {
    return cachedRow(m_packageRows, row,
                     [](PackageDbInfo& r) { return BPackageDb::loadPackageDbInfo(r) != 0; });
}

bool BItemBox::getEquipDbInfo(BEquipmentDbInfo& row) {
    return cachedRow(m_equipRows, row,
                     [](BEquipmentDbInfo& r) { return BEquipmentDb::loadEquipmentUpgradeDbInfo(r) != 0; });
}

// --- listeners

void BItemBox::addEventHandler(BItemBoxEvent* listener) {
    m_listeners.push_back(listener);
}

// A listener removed during a round is still called in that round, which walks its own copy, so it
// must stay alive until the round ends.
void BItemBox::removeEventHandler(BItemBoxEvent* listener) {
    auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (it != m_listeners.end())
        m_listeners.erase(it);
}

// A listener may register or remove listeners while it is told, so each round walks a copy.
void BItemBox::notifyCoinChanged() {
    const std::vector<BItemBoxEvent*> listeners = m_listeners;
    for (BItemBoxEvent* listener : listeners)
        listener->onItemBoxCoinChanged();
}

void BItemBox::notifyDiamondChanged() {
    const std::vector<BItemBoxEvent*> listeners = m_listeners;
    for (BItemBoxEvent* listener : listeners)
        listener->onItemBoxDiamondChanged();
}

void BItemBox::notifyItemChanged() {
    const std::vector<BItemBoxEvent*> listeners = m_listeners;
    for (BItemBoxEvent* listener : listeners)
        listener->onItemBoxItemChanged();
}

// --- saving

void BItemBox::doSave(SaveFile* file) {
    file->setUintItem("Coin", static_cast<unsigned>(m_coin));
    file->setUintItem("Diamond", static_cast<unsigned>(m_diamond));
    file->setUintItem("PurchasedDiamond", static_cast<unsigned>(m_purchasedDiamond));
    file->setUintItem("UsedDiamond", static_cast<unsigned>(m_usedDiamond));
    // Each cell takes three numbers, in cell order: a new stack of 5 of item 10001 is stored as
    // 10001, 5, 1. doLoad reads the same groups, so both must change together.
    std::vector<unsigned> values;
    values.reserve(m_cells.size() * 3);
    for (const auto& cell : m_cells) {
        values.push_back(cell.id);
        values.push_back(static_cast<unsigned>(cell.count));
        values.push_back(cell.isNew ? 1u : 0u);
    }
    file->setStringItem("BItemBox", SaveFile::combineUintValues(values));
}

void BItemBox::doLoad() {
    SaveFile* file = SaveFile::getInstance();
    if (!file || !file->isValid())
        return;
    m_coin = static_cast<int>(file->getUintItem("Coin"));
    m_diamond = static_cast<int>(file->getUintItem("Diamond"));
    m_purchasedDiamond = static_cast<int>(file->getUintItem("PurchasedDiamond"));
    m_usedDiamond = static_cast<int>(file->getUintItem("UsedDiamond"));
    // Cells go back through doAddItem and not addItem, so that loading does not count as a grant
    // for the missions. It adds to what is there: run twice, a stack of 5 would become 10. Seven
    // numbers give two cells, as the loop stops at i = 6, where 8 < 7 fails.
    const std::vector<unsigned> values = SaveFile::splitUnitValue(file->getStringItem("BItemBox").c_str());
    // A trailing group of fewer than three numbers is not a cell.
    for (size_t i = 0; i + 2 < values.size(); i += 3)
        doAddItem(values[i], static_cast<int>(values[i + 1]), values[i + 2] == 1);
}
