/*
 * Caches the equipment tables at creation and answers from them, together with the hero's slots
 * and the inventory, what can be improved now. The per-slot tests for strengthening, upgrading and
 * jewels feed wider tests over all slots, and those feed one stored hint flag. The flag is
 * recomputed on item, coin and hero level changes, not when it is read. The inventory should exist
 * before the manager is created, because the constructor is where it registers as a listener.
 */
#include "hero/EquipmentManager.h"

#include <algorithm>

#include "BItemBox.h"
#include "GameEventCenter.h"
#include "HeroDataCenter.h"
#include "base/Log.h"
#include "hero/BEquipmentInfo.h"
#include "save/SaveFile.h"

namespace {
EquipmentManager* g_instance = nullptr;

// The strengthening ticket every rank costs.
constexpr unsigned kStrengthenTicketId = 30001;
constexpr int kTopRank = 5;
constexpr int kTopEquipmentLevel = 10;

// Valid values run from 0 to count - 1: with a count of 6, 5 passes while 6 and -1 fail.
bool inRange(int value, int count) {
    return value >= 0 && value < count;
}

// Without a hero the level is 0, so any hole that needs level 1 or more counts as locked.
int heroLevel() {
    HeroDataCenter* hero = HeroDataCenter::getInstance();
    return hero ? hero->getRoleInfo().getLevel() : 0;
}

const BEquipmentInfo* heroSlot(int slot) {
    HeroDataCenter* hero = HeroDataCenter::getInstance();
    return hero ? hero->getEquipmentInfo(slot) : nullptr;
}

// An item id of 0 stands for no material: nobody owns it.
int ownedCount(const BItemBox& items, int id) {
    return id > 0 ? items.getItemCount(static_cast<unsigned>(id)) : 0;
}
}  // namespace

// g_instance is assigned only once the constructor has returned, so anything called from inside
// the constructor still gets null from getInstance().
EquipmentManager* EquipmentManager::createInstance() {
    if (!g_instance)
        g_instance = new EquipmentManager();
    return g_instance;
}

EquipmentManager* EquipmentManager::getInstance() {
    // Creates nothing: the result is null before createInstance() and after deleteInstance(), and
    // callers must check for it.
    return g_instance;
}

void EquipmentManager::deleteInstance() {
    delete g_instance;
    g_instance = nullptr;
}

EquipmentManager::EquipmentManager() {
    // Every hole first gets its own slot and hole numbers, so one without a table row still
    // returns a record that names it correctly.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        for (int hole = 0; hole < kHoleCount; ++hole) {
            m_notches[slot][hole].equipId = slot;
            m_notches[slot][hole].notch_index = hole;
        }
    }
    // One read of the whole table instead of one query per hole; the first row of a hole wins, as a query
    // for that hole would find it.
    std::vector<NotchDbInfo> notches;
    NotchDb::loadNotchDbInfos(notches);
    // Marks the holes already filled from the table. With two rows for (2, 3), the first sets the
    // mark and is stored; the second finds it and is skipped with a warning.
    bool seen[kSlotCount][kHoleCount] = {};
    for (const NotchDbInfo& row : notches) {
        // Both numbers index the arrays below, so this test must come before seen and m_notches
        // are touched. Here equipId is a slot number from 0 to 5, not the id of a piece of
        // equipment.
        if (!inRange(row.equipId, kSlotCount) || !inRange(row.notch_index, kHoleCount)) {
            ox::logPrint(
                ox::LogPriority::Warn, "orvix",
                "EquipmentManager: data.db notch row (%d, %d) names no slot and hole of 0 to 5; ignored",
                row.equipId, row.notch_index);
            continue;
        }
        if (seen[row.equipId][row.notch_index]) {
            ox::logPrint(ox::LogPriority::Warn, "orvix",
                         "EquipmentManager: data.db notch has a second row for (%d, %d); the first counts",
                         row.equipId, row.notch_index);
            continue;
        }
        seen[row.equipId][row.notch_index] = true;
        m_notches[row.equipId][row.notch_index] = row;
    }
    JewelDb::loadJewelDbInfos(m_jewelRows);
    BEquipmentDb::loadEquipmentUpgradeDbInfos(m_equipmentRows);
    EquipmentRankDb::loadEquipmentRankDbInfos(m_rankRows);
    if (BItemBox* items = BItemBox::getInstance())
        items->addEventHandler(this);
    // The defaults are set before doLoad(), which returns without changing them when no valid save
    // is open: the tab then stays locked. The hint starts false and is not computed here; it stays
    // so until the first change or a call to updateEquipmentHint().
    m_upgradeTabLock = true;
    m_equipmentHint = false;
    doLoad();
}

EquipmentManager::~EquipmentManager() {
    // The handler must go before the object does, or the inventory would keep a pointer to a
    // destroyed listener.
    if (BItemBox* items = BItemBox::getInstance())
        items->removeEventHandler(this);
}

void EquipmentManager::doLoad() {
    SaveFile* file = SaveFile::getInstance();
    if (!file || !file->isValid())
        return;
    // Only a stored 1 locks the tab; any other number opens it.
    m_upgradeTabLock = file->getUintItem("upgrade_tab_lock") == 1;
}

void EquipmentManager::doSave(SaveFile* file) {
    file->setUintItem("upgrade_tab_lock", m_upgradeTabLock ? 1 : 0);
}

NotchDbInfo EquipmentManager::getNotchDbInfo(int slot, int hole) const {
    // Indexes outside the table get a default record instead of reading past the array.
    if (!inRange(slot, kSlotCount) || !inRange(hole, kHoleCount))
        return NotchDbInfo();
    return m_notches[slot][hole];
}

// `row` is both question and answer: its id and rank select the cached row, which then replaces
// the whole record. The search is linear and the first match wins.
bool EquipmentManager::getEquipmentRankDbInfo(EquipmentRankDbInfo& row) const {
    for (const EquipmentRankDbInfo& cached : m_rankRows) {
        if (cached.id == row.id && cached.rank == row.rank) {
            row = cached;
            return true;
        }
    }
    return false;
}

bool EquipmentManager::getJewelDbInfo(JewelDbInfo& row) const {
    for (const JewelDbInfo& cached : m_jewelRows) {
        if (cached.id == row.id) {
            row = cached;
            return true;
        }
    }
    return false;
}

bool EquipmentManager::getEquipmentUpgradeDbInfo(BEquipmentDbInfo& row) const {
    for (const BEquipmentDbInfo& cached : m_equipmentRows) {
        if (cached.id == row.id) {
            row = cached;
            return true;
        }
    }
    return false;
}

void EquipmentManager::getJewelIds(std::vector<unsigned>& ids) const {
    ids.clear();
    if (BItemBox* items = BItemBox::getInstance())
        items->getItemsByType(BITEM_TYPE_JEWEL, ids);
}

bool EquipmentManager::isJewelLock(int slot, int hole) const {
    // The level itself is enough: a hole with unlock level 20 is locked at 19 and open at 20.
    return heroLevel() < getNotchDbInfo(slot, hole).unlockHeroLevel;
}

int EquipmentManager::getUnlockJewelCount() const {
    int count = 0;
    for (int slot = 0; slot < kSlotCount; ++slot)
        for (int hole = 0; hole < kHoleCount; ++hole)
            count += isJewelLock(slot, hole) ? 0 : 1;
    return count;
}

int EquipmentManager::getEquipedJewelCount() const {
    int count = 0;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const BEquipmentInfo* equipment = heroSlot(slot);
        // The slot pointer is part of the loop condition, so a missing slot adds nothing and the
        // count goes on with the next one.
        for (int hole = 0; equipment && hole < kHoleCount; ++hole)
            count += equipment->getJewel(hole).id != 0 ? 1 : 0;
    }
    return count;
}

bool EquipmentManager::hasStrengthReceivableAwards(int slot) const {
    const BEquipmentInfo* equipment = heroSlot(slot);
    const BItemBox* items = BItemBox::getInstance();
    if (!equipment || !items)
        return false;
    // The price of the next rank stands in the row of the present one: a slot at rank 3 is tested
    // against the tickets and coins of its rank 3 row. At rank 5 the answer is false before any
    // price is read.
    const EquipmentRankDbInfo& rank = equipment->getEquipmentRankInfo();
    if (rank.rank >= kTopRank)
        return false;
    if (items->getItemCount(kStrengthenTicketId) < rank.strengthenTickets)
        return false;
    return items->getCoin() >= rank.strengthenCoin;
}

// Tests whether the worn piece could be exchanged now for the one its row names in upgradeToId.
// Nothing is spent or changed; the answer only feeds the hints.
bool EquipmentManager::isEquipmentUpgradable(int slot) const {
    const BEquipmentInfo* equipment = heroSlot(slot);
    const BItemBox* items = BItemBox::getInstance();
    if (!equipment || !items || m_upgradeTabLock)
        return false;
    const BEquipmentDbInfo& row = equipment->getEquipmentLevelInfo();
    if (row.level >= kTopEquipmentLevel)
        return false;
    BEquipmentDbInfo next;
    next.id = static_cast<unsigned>(row.upgradeToId);
    getEquipmentUpgradeDbInfo(next);  // a missing row counts as level 0
    const int level = heroLevel();
    // All conditions must hold together. The hero must reach both the next piece's level and the
    // row's own upgradeHerolevel, so with 4 and 30 the hero needs 30. A material id of 0 gives an
    // owned count of 0, which passes only when the required count is 0 or less.
    return ownedCount(*items, row.upgradeMaterial1) >= row.upgradeMaterialCount1 &&
           ownedCount(*items, row.upgradeMaterial2) >= row.upgradeMaterialCount2 && level >= next.level &&
           items->getCoin() >= row.upgradeCoin && level >= row.upgradeHerolevel;
}

// Answers for one open, empty hole whether the inventory has a jewel that may go into it. A filled
// hole gives false even if a better jewel is owned, since replacing is not considered.
bool EquipmentManager::hasJewelReceivableAwards(int slot, int hole) const {
    const BEquipmentInfo* equipment = heroSlot(slot);
    const BItemBox* items = BItemBox::getInstance();
    if (!equipment || !items || isJewelLock(slot, hole) || equipment->getJewel(hole).id != 0)
        return false;
    // One equipment never carries two jewels of the same attribute kind.
    std::vector<int> kinds;
    // Collects the attribute kinds from all six holes of the slot, because a kind used in any of
    // them rules out a jewel for this one.
    for (int h = 0; h < kHoleCount; ++h)
        if (equipment->getJewel(h).id != 0)
            kinds.push_back(equipment->getJewel(h).addAttrType);
    std::vector<unsigned> owned;
    getJewelIds(owned);
    for (unsigned id : owned) {
        if (items->getItemCount(id) <= 0)
            continue;
        // The inventory knows only ids, so the attribute kind comes from the cached jewel rows; an
        // owned id without a row is passed over. With kinds 1 and 3 fitted, a jewel of kind 3 is
        // refused and one of kind 2 makes the answer true.
        const auto row = std::find_if(m_jewelRows.begin(), m_jewelRows.end(),
                                      [id](const JewelDbInfo& jewel) { return jewel.id == id; });
        if (row != m_jewelRows.end() &&
            std::find(kinds.begin(), kinds.end(), row->addAttrType) == kinds.end())
            return true;
    }
    return false;
}

bool EquipmentManager::hasEquipAllJewelReceivableAwards(int slot) const {
    for (int hole = 0; hole < kHoleCount; ++hole)
        if (hasJewelReceivableAwards(slot, hole))
            return true;
    return false;
}

bool EquipmentManager::hasReceivableAwards(int slot) const {
    // The jewel test comes last because it builds lists for each open empty hole; || skips it when
    // strengthening or upgrading already gives true.
    return hasStrengthReceivableAwards(slot) || hasUpgradeReceivableAwards(slot) ||
           hasEquipAllJewelReceivableAwards(slot);
}

bool EquipmentManager::hasAllStrengthReceivableAwards() const {
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (hasStrengthReceivableAwards(slot))
            return true;
    return false;
}

bool EquipmentManager::hasAllUpgradeReceivableAwards() const {
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (hasUpgradeReceivableAwards(slot))
            return true;
    return false;
}

bool EquipmentManager::hasAllJewelReceivableAwards() const {
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (hasEquipAllJewelReceivableAwards(slot))
            return true;
    return false;
}

bool EquipmentManager::hasAllReceivableAwards() const {
    // Stops at the first slot that qualifies, so a full pass over the six slots happens only when
    // the earlier ones offer nothing.
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (hasReceivableAwards(slot))
            return true;
    return false;
}

// Readers of the hint see the result of the last call here, so a change that sends no item, coin
// or level event needs an explicit call.
void EquipmentManager::updateEquipmentHint() {
    m_equipmentHint = hasAllReceivableAwards();
}

void EquipmentManager::onGameEventNotify(int type, int, int) {
    // The hero's level matters because it opens jewel holes and is one of the upgrade conditions.
    if (type == GameEventHeroLevel)
        updateEquipmentHint();
}
