/*
 * Tests the manager that caches the equipment tables, keeps the upgrade tab lock in the save slot
 * and decides whether the hero has something to improve. Inventory changes reach it as a listener
 * and refresh a stored hint, while the queries for a slot work out their answer at the call, so
 * the two can differ until the next refresh. Creation order matters throughout: the save slot
 * comes before whatever loads from it, and the inventory before the manager that listens to it.
 * The later tests repeat the rules on the demo pack and check which data faults are logged.
 */
#include "hero/EquipmentManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BItemBox.h"
#include "GameEventCenter.h"
#include "HeroDataCenter.h"
#include "game/GameTestSupport.h"
#include "game/RoleTestSupport.h"
#include "hero/EquipColors.h"
#include "platform/FileUtils.h"
#include "save/SaveFile.h"

namespace {

// The notch rows hold the odd cases on purpose: (0, 1) appears twice, with levels 5 and 99, and
// (6, 0), (0, 6) and (-1, 0) lie outside the slots and holes of 0 to 5. Piece 20002 has an equip
// row but no equipRank row.
const char* const kTablesSql =
    "CREATE TABLE notch(equipId INTEGER, notch_index INTEGER, unlockHeroLevel INTEGER);"
    "INSERT INTO notch VALUES (0, 0, 1), (0, 1, 5), (0, 1, 99), (5, 5, 45), (6, 0, 3), (0, 6, 3), (-1, 0, 2);"
    "CREATE TABLE equipRank(id INTEGER, rank INTEGER, strengthenCoin INTEGER, strengthenTickets INTEGER,"
    " upgradeGivebackTickets INTEGER, addAttrType1 INTEGER, addAttrType2 INTEGER, addAttrParam1 INTEGER,"
    " addAttrParam2 INTEGER);"
    "INSERT INTO equipRank VALUES (20001, 1, 500, 1, 0, 2, 0, 12, 0), (20001, 2, 1200, 2, 1, 2, 7, 20, 1);"
    "CREATE TABLE equip(id INTEGER, name TEXT, level INTEGER, upgradeToId INTEGER);"
    "INSERT INTO equip VALUES (20001, 'Wooden sword', 1, 20002), (20002, 'Bronze sword', 2, 0);"
    "CREATE TABLE jewel(id INTEGER, name TEXT, addAttrType INTEGER, addAttrParam INTEGER);"
    "INSERT INTO jewel VALUES (100001, 'Red chip', 1, 50);";

class EquipmentManagerTest : public gametest::PackageFixture {
protected:
    void TearDown() override {
        // The manager goes before the save file, whose list of savable modules holds it.
        EquipmentManager::deleteInstance();
        SaveFile::deleteInstance();
        gametest::PackageFixture::TearDown();
    }

    // An open slot that has been saved before, holding `items`.
    static SaveFile* savedSlot(const std::vector<std::pair<const char*, unsigned>>& items) {
        SaveFile* file = SaveFile::createInstance(0);
        for (const auto& item : items)
            file->setUintItem(item.first, item.second);
        // This is what makes the slot count as saved. With no items it is the only difference from
        // a new slot, and it turns the loaded lock from true to false.
        file->writeMd5();
        return file;
    }
};

TEST_F(EquipmentManagerTest, TheUpgradeTabLockLoadsFromASavedSlotOnly) {
    package(kTablesSql);
    // Only a stored 1 locks the tab on a saved slot. A missing key or a 2 leaves it open, while a
    // new slot starts locked.
    struct Case {
        const char* name;
        bool saved;
        std::vector<std::pair<const char*, unsigned>> items;
        bool locked;
    } cases[] = {
        {"new slot", false, {}, true},
        {"saved locked", true, {{"upgrade_tab_lock", 1}}, true},
        {"saved unlocked", true, {{"upgrade_tab_lock", 0}}, false},
        {"saved before the key existed", true, {}, false},
        {"any value but 1", true, {{"upgrade_tab_lock", 2}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file has to be open before the manager is created, since the lock is loaded on
        // creation.
        SaveFile* file = c.saved ? savedSlot(c.items) : SaveFile::createInstance(0);
        EquipmentManager* equipment = EquipmentManager::createInstance();
        EXPECT_EQ(equipment->getUpgradeTabLock(), c.locked);
        // Creation must also enter the manager in the file's module list, whatever the slot held.
        const auto& modules = file->getSavableModules();
        EXPECT_NE(std::find(modules.begin(), modules.end(), equipment), modules.end());
        // Both singletons go at the end of each case, or the next one would get this case's lock
        // back.
        EquipmentManager::deleteInstance();
        SaveFile::deleteInstance();
    }
}

TEST_F(EquipmentManagerTest, SavesTheLockAsOneOrZero) {
    package(kTablesSql);
    SaveFile* file = SaveFile::createInstance(0);
    EquipmentManager* equipment = EquipmentManager::createInstance();
    // On a new slot the lock starts on, so the first save writes 1 with no setter called.
    equipment->doSave(file);
    EXPECT_EQ(file->getUintItem("upgrade_tab_lock"), 1u);
    equipment->setUpgradeTabLock(false);
    EXPECT_FALSE(file->getNeedSaveFlag());  // written at the next save, not requested
    equipment->doSave(file);
    EXPECT_EQ(file->getUintItem("upgrade_tab_lock"), 0u);
}

TEST_F(EquipmentManagerTest, EveryHoleHasARecordAndTheFirstRowOfAHoleWins) {
    package(kTablesSql);
    EquipmentManager* equipment = EquipmentManager::createInstance();
    struct Case {
        int slot, hole, level;
    } cases[] = {
        {0, 0, 1}, {0, 1, 5}, {5, 5, 45}, {0, 2, 0},  // no row: open from level 0
        {3, 4, 0},
    };
    // The record names its slot and hole even where the table has no row, so callers need no
    // separate check for a missing one.
    for (const Case& c : cases) {
        const NotchDbInfo notch = equipment->getNotchDbInfo(c.slot, c.hole);
        EXPECT_EQ(notch.equipId, c.slot);
        EXPECT_EQ(notch.notch_index, c.hole);
        EXPECT_EQ(notch.unlockHeroLevel, c.level) << c.slot << "/" << c.hole;
    }
    // The table does have a row (6, 0) with level 3. Getting 0 shows that it was dropped and not
    // stored past the last slot.
    EXPECT_EQ(equipment->getNotchDbInfo(6, 0).unlockHeroLevel, 0);
}

TEST_F(EquipmentManagerTest, CachedRowsAreCopiedWholeOrNotAtAll) {
    package(kTablesSql);
    EquipmentManager* equipment = EquipmentManager::createInstance();

    // The caller fills in id and rank as the key, and the manager fills in the rest of the same
    // record.
    EquipmentRankDbInfo rank;
    rank.id = 20001;
    rank.rank = 2;
    equipment->getEquipmentRankDbInfo(rank);
    EXPECT_EQ(rank.strengthenCoin, 1200);
    EXPECT_EQ(rank.addAttrType2, 7);
    rank.rank = 3;
    // Rank 3 has no row. The -1 is a marker: it would be lost if a failed lookup cleared the
    // record or copied part of another row.
    rank.strengthenCoin = -1;
    equipment->getEquipmentRankDbInfo(rank);
    EXPECT_EQ(rank.strengthenCoin, -1);

    BEquipmentDbInfo equip;
    equip.id = 20001;
    equipment->getEquipmentUpgradeDbInfo(equip);
    EXPECT_STREQ(equip.name, "Wooden sword");
    EXPECT_EQ(equip.upgradeToId, 20002);

    JewelDbInfo jewel;
    jewel.id = 100001;
    equipment->getJewelDbInfo(jewel);
    EXPECT_EQ(jewel.addAttrParam, 50);
    // 20001 is a piece, not a jewel, so this lookup finds nothing and the rank of 4 set beforehand
    // has to survive.
    JewelDbInfo notAJewel;
    notAJewel.id = 20001;
    notAJewel.rank = 4;
    equipment->getJewelDbInfo(notAJewel);
    EXPECT_EQ(notAJewel.rank, 4);
    EXPECT_STREQ(notAJewel.name, "");

    // The list starts with two made-up ids to show that getJewelIds empties it first instead of
    // appending.
    std::vector<unsigned> ids = {1, 2};
    equipment->getJewelIds(ids);
    EXPECT_TRUE(ids.empty());  // no inventory, no jewels
}

TEST_F(EquipmentManagerTest, MissingTablesLeaveEmptyCachesAndNoHint) {
    package("CREATE TABLE unrelated(x INTEGER);");
    EquipmentManager* equipment = EquipmentManager::createInstance();
    EXPECT_TRUE(equipment->getEquipmentRankDbInfos().empty());
    EXPECT_EQ(equipment->getNotchDbInfo(2, 3).unlockHeroLevel, 0);
    // A hero level event recomputes the hint. With neither hero nor inventory created, that must
    // end in no hint.
    equipment->onGameEventNotify(GameEventHeroLevel, 10, 0);
    EXPECT_FALSE(equipment->hasEquipmentHint());
    // A second createInstance gives back the living manager; it does not replace it.
    EXPECT_EQ(EquipmentManager::createInstance(), equipment);
}

// The hint rules over a real hero and inventory. Every slot starts on a top piece (level 10, rank 5) with all
// holes locked, so only what a case changes in slot 0 can make a hint.
class EquipmentHintTest : public gametest::PackageFixture {
protected:
    void SetUp() override {
        gametest::PackageFixture::SetUp();
        std::string notch =
            "CREATE TABLE notch(equipId INTEGER, notch_index INTEGER, unlockHeroLevel INTEGER);";
        // Holes of slot 0 open at hero level 5 and those of other slots at 99, so a test opens
        // exactly six holes by setting level 5.
        for (int slot = 0; slot < EquipmentManager::kSlotCount; ++slot)
            for (int hole = 0; hole < EquipmentManager::kHoleCount; ++hole)
                notch += "INSERT INTO notch VALUES (" + std::to_string(slot) + ", " + std::to_string(hole) +
                         ", " + (slot == 0 ? "5" : "99") + ");";
        package(notch +
                "CREATE TABLE equipRank(id INTEGER, rank INTEGER, strengthenCoin INTEGER,"
                " strengthenTickets INTEGER);"
                "INSERT INTO equipRank VALUES (20001, 1, 500, 2), (20001, 4, 5000, 5), (20001, 5, 0, 0),"
                " (29999, 5, 0, 0);"
                "CREATE TABLE equip(id INTEGER, type INTEGER, level INTEGER, upgradeHerolevel INTEGER,"
                " upgradeToId INTEGER, upgradeMaterial1 INTEGER, upgradeMaterial2 INTEGER,"
                " upgradeMaterialCount1 INTEGER, upgradeMaterialCount2 INTEGER, upgradeCoin INTEGER);"
                "INSERT INTO equip VALUES (20001, 2, 1, 5, 20002, 60001, 0, 2, 0, 100),"
                " (20002, 2, 2, 0, 0, 0, 0, 0, 0, 0), (29999, 2, 10, 0, 0, 0, 0, 0, 0, 0),"
                " (20010, 2, 9, 0, 20011, 0, 0, 0, 0, 0), (20011, 2, 10, 0, 0, 0, 0, 0, 0, 0),"
                " (20020, 2, 3, 0, 29990, 0, 0, 0, 0, 0), (20030, 2, 1, 0, 20002, 60001, 60002, 1, 1, 0);"
                "CREATE TABLE item(id INTEGER, type INTEGER, name TEXT);"
                "INSERT INTO item VALUES (30001, 3, 'Ticket'), (60001, 6, 'Ore'), (60002, 6, 'Core');"
                "CREATE TABLE jewel(id INTEGER, type INTEGER, addAttrType INTEGER, addAttrParam INTEGER);"
                "INSERT INTO jewel VALUES (100001, 10, 1, 50), (100002, 10, 1, 160), (100101, 10, 6, 5);");
        // The inventory comes first so that the manager can listen to it, and the hero last so
        // that its slots find the cached rows when the top piece is put on.
        items = BItemBox::createInstance();
        equipment = EquipmentManager::createInstance();
        hero = HeroDataCenter::createInstance();
        for (int slot = 0; slot < EquipmentManager::kSlotCount; ++slot)
            hero->getEquipmentInfo(slot)->setEquip(29999, 5);
        // Level 1 is below the 5 that slot 0 needs, which keeps its holes shut until a test raises
        // it.
        hero->getRoleInfo().forceSetLevel(1);
    }
    // The order is the reverse of SetUp: the manager goes while the inventory it listens to still
    // exists.
    void TearDown() override {
        HeroDataCenter::deleteInstance();
        EquipmentManager::deleteInstance();
        BItemBox::deleteInstance();
        gametest::PackageFixture::TearDown();
    }

    // Gives the hero's own record, so a change made through it is what the manager sees.
    BEquipmentInfo& slot0() { return *hero->getEquipmentInfo(0); }

    // An empty inventory, with a manager listening to it.
    void freshInventory() {
        // The manager is deleted before the inventory it listens to and created after the new one.
        // The new manager also starts with the tab locked and no hint, so a case must set the lock
        // after this call, not before.
        EquipmentManager::deleteInstance();
        BItemBox::deleteInstance();
        items = BItemBox::createInstance();
        equipment = EquipmentManager::createInstance();
    }

    // The hero reads skill and fame tables these cases do not need.
    gametest::LogCapture quiet;
    BItemBox* items = nullptr;
    EquipmentManager* equipment = nullptr;
    HeroDataCenter* hero = nullptr;
};

TEST_F(EquipmentHintTest, NothingToImproveGivesNoHint) {
    // With the tab open and plenty of coins and tickets, only the top piece and the shut holes are
    // left to hold the hint back.
    equipment->setUpgradeTabLock(false);
    items->addCoin(100000, ADD_COIN_DEBUG);
    items->doAddItem(30001, 50, false);
    EXPECT_FALSE(equipment->hasAllReceivableAwards());
    EXPECT_FALSE(equipment->hasEquipmentHint());
    EXPECT_EQ(equipment->getUnlockJewelCount(), 0);
}

TEST_F(EquipmentHintTest, StrengtheningNeedsTicketsAndCoinsAndARankBelowFive) {
    // Rank 1 of 20001 costs 2 tickets and 500 coins, so 499 coins is one short and the next coin
    // completes the price.
    slot0().setEquip(20001, 1);
    items->doAddItem(30001, 2, false);
    items->addCoin(499, ADD_COIN_DEBUG);
    EXPECT_FALSE(equipment->hasEquipmentHint());
    items->addCoin(1, ADD_COIN_DEBUG);  // the coin change recomputes the hint by itself
    EXPECT_TRUE(equipment->hasEquipmentHint());
    EXPECT_TRUE(equipment->hasStrengthReceivableAwards(0));
    EXPECT_FALSE(equipment->hasStrengthReceivableAwards(1));

    // One ticket of the two needed is left. Taking an item away refreshes the stored hint just as
    // adding one does.
    items->deleteItem(30001, 1);
    EXPECT_FALSE(equipment->hasEquipmentHint());

    items->doAddItem(30001, 100, false);
    // The rank 5 row costs 0 tickets and 0 coins, so the price cannot be what refuses here; the
    // rank itself has to.
    slot0().setEquip(20001, 5);
    EXPECT_FALSE(equipment->hasStrengthReceivableAwards(0));
}

TEST_F(EquipmentHintTest, UpgradingNeedsTheOpenTabMaterialsCoinsAndTheHeroLevel) {
    slot0().setEquip(20001, 5);  // nothing left to strengthen
    items->doAddItem(60001, 2, false);
    items->addCoin(100, ADD_COIN_DEBUG);
    hero->getRoleInfo().forceSetLevel(5);
    EXPECT_FALSE(equipment->hasUpgradeReceivableAwards(0));  // the tab is locked on a new slot
    equipment->setUpgradeTabLock(false);
    EXPECT_TRUE(equipment->hasUpgradeReceivableAwards(0));
    EXPECT_FALSE(equipment->hasEquipmentHint());  // unlocking alone does not recompute the stored hint
    equipment->updateEquipmentHint();
    EXPECT_TRUE(equipment->hasEquipmentHint());

    // The piece asks for hero level 5. Level 4 fails although materials, coins and the open tab
    // are all still there.
    hero->getRoleInfo().forceSetLevel(4);
    EXPECT_FALSE(equipment->hasUpgradeReceivableAwards(0));
    hero->getRoleInfo().forceSetLevel(5);
    // This leaves 1 ore where the upgrade takes 2.
    items->deleteItem(60001, 1);
    EXPECT_FALSE(equipment->hasUpgradeReceivableAwards(0));
    items->doAddItem(60001, 1, false);
    slot0().setEquip(29999, 5);  // level 10 is the top
    EXPECT_FALSE(equipment->hasUpgradeReceivableAwards(0));
}

TEST_F(EquipmentHintTest, AJewelHintNeedsAnOpenEmptyHoleAndAJewelOfANewKind) {
    // The kind that counts is addAttrType: 100001 and 100002 both have 1, and 100101 has 6. The
    // type column is 10 for all three and cannot tell them apart.
    slot0().setJewel(2, 100001);  // the slot already carries an HP jewel
    items->doAddItem(100002, 1, false);
    hero->getRoleInfo().forceSetLevel(5);
    EXPECT_FALSE(equipment->hasEquipAllJewelReceivableAwards(0));  // only HP jewels owned

    // Kind 6 is new to the slot, and the grant refreshes the hint, which by now sees the hero at
    // level 5.
    items->doAddItem(100101, 1, false);
    EXPECT_TRUE(equipment->hasEquipmentHint());
    EXPECT_TRUE(equipment->hasJewelReceivableAwards(0, 0));
    EXPECT_FALSE(equipment->hasJewelReceivableAwards(0, 2));  // the hole is taken
    EXPECT_EQ(equipment->getEquipedJewelCount(), 1);
    std::vector<unsigned> ids;
    equipment->getJewelIds(ids);
    // Only owned jewels are listed; 100001 sits in the slot and is not among them.
    EXPECT_EQ(ids, (std::vector<unsigned>{100002, 100101}));

    items->deleteItem(100101, 1);  // the cell goes; nothing of a new kind is left
    EXPECT_FALSE(equipment->hasEquipmentHint());
}

TEST_F(EquipmentHintTest, AHeroLevelThatOpensAHoleTurnsTheHintOn) {
    items->doAddItem(100101, 1, false);
    hero->getRoleInfo().forceSetLevel(4);
    // Raising the level does not refresh the hint, so it is recomputed by hand to show that level
    // 4 really gives none.
    equipment->updateEquipmentHint();
    EXPECT_FALSE(equipment->hasEquipmentHint());
    EXPECT_TRUE(equipment->isJewelLock(0, 0));

    // The hole is open from here on, but the stored hint stays off until the hero level event
    // arrives.
    hero->getRoleInfo().forceSetLevel(5);
    equipment->onGameEventNotify(GameEventCollection, 0, 0);  // other events change nothing
    EXPECT_FALSE(equipment->hasEquipmentHint());
    equipment->onGameEventNotify(GameEventHeroLevel, 5, 0);
    EXPECT_TRUE(equipment->hasEquipmentHint());
    // All six holes of slot 0 open at level 5; the other slots need 99 and add none.
    EXPECT_EQ(equipment->getUnlockJewelCount(), 6);
}

TEST_F(EquipmentHintTest, TheManagerLeavesTheInventoryWhenItGoes) {
    EquipmentManager::deleteInstance();
    items->addCoin(10, ADD_COIN_DEBUG);  // would reach a deleted listener otherwise
    equipment = EquipmentManager::createInstance();
    EXPECT_FALSE(equipment->hasEquipmentHint());
}

// One row of the strengthening table: the rank worn, what is owned, and whether that is enough.
// The hint is expected to match, since nothing else in these cases can be improved.
struct StrengthCase {
    const char* name;
    int rank, tickets, coins;
    bool strengthenable;
};

TEST_F(EquipmentHintTest, StrengtheningCostsTheRanksTicketsAndCoinsUpToRankFive) {
    // Rank 1 costs 2 tickets and 500 coins, rank 4 costs 5 and 5000; rank 5 is the top.
    const StrengthCase cases[] = {
        {"rank 1 paid exactly", 1, 2, 500, true},         {"rank 1 one ticket short", 1, 1, 500, false},
        {"rank 1 one coin short", 1, 2, 499, false},      {"rank 4 paid exactly", 4, 5, 5000, true},
        {"rank 4 one ticket short", 4, 4, 100000, false}, {"rank 5 whatever is owned", 5, 100, 100000, false},
    };
    for (const StrengthCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Coins and tickets would add up from case to case without a new inventory.
        freshInventory();
        slot0().setEquip(20001, c.rank);
        // The grants follow setEquip, so the refresh they cause sees the rank under test. Tickets
        // come last, when the coins are already in.
        items->addCoin(c.coins, ADD_COIN_DEBUG);
        items->doAddItem(30001, c.tickets, false);
        EXPECT_EQ(equipment->hasStrengthReceivableAwards(0), c.strengthenable);
        EXPECT_EQ(equipment->hasAllStrengthReceivableAwards(), c.strengthenable);
        EXPECT_EQ(equipment->hasEquipmentHint(), c.strengthenable);  // the ticket grant recomputed it
    }
}

// One row of the upgrade table. The cores are the second material, which only piece 20030 asks
// for, and tabOpen is the opposite of the lock that the manager stores.
struct UpgradeCase {
    const char* name;
    unsigned equipId;
    int heroLevel, ores, cores, coins;
    bool tabOpen, upgradable;
};

TEST_F(EquipmentHintTest, UpgradingNeedsEveryMaterialTheCoinsAndBothHeroLevels) {
    // 20001 (level 1) needs 2 ores, 100 coins and hero level 5; 20030 needs an ore and a core; 20010 (level
    // 9) costs nothing but leads to a level-10 piece; 20020 leads to a piece the table lacks.
    const UpgradeCase cases[] = {
        {"everything enough, the unused second material included", 20001, 5, 2, 0, 100, true, true},
        {"the tab still locked", 20001, 5, 2, 0, 100, false, false},
        {"an ore short", 20001, 5, 1, 0, 100, true, false},
        {"a coin short", 20001, 5, 2, 0, 99, true, false},
        {"the hero below the piece's upgrade level", 20001, 4, 2, 0, 100, true, false},
        {"the second material missing", 20030, 5, 1, 0, 0, true, false},
        {"both materials", 20030, 5, 1, 1, 0, true, true},
        {"the hero below the next piece's level", 20010, 9, 0, 0, 0, true, false},
        {"the hero at the next piece's level", 20010, 10, 0, 0, 0, true, true},
        {"a next piece without a row counts as level 0", 20020, 1, 0, 0, 0, true, true},
        {"level 10 is the top", 29999, 60, 9, 9, 99999, true, false},
    };
    for (const UpgradeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // This must come before the lock is set, because the new manager starts with the tab
        // locked.
        freshInventory();
        slot0().setEquip(c.equipId, 5);  // nothing left to strengthen
        hero->getRoleInfo().forceSetLevel(c.heroLevel);
        equipment->setUpgradeTabLock(!c.tabOpen);
        items->addCoin(c.coins, ADD_COIN_DEBUG);
        // A material the case does not own is not granted at all, so no cell of count 0 appears in
        // the inventory.
        if (c.ores > 0)
            items->doAddItem(60001, c.ores, false);
        if (c.cores > 0)
            items->doAddItem(60002, c.cores, false);
        EXPECT_EQ(equipment->isEquipmentUpgradable(0), c.upgradable);
        // The other five slots wear the top piece, so the answer for all slots can only come from
        // slot 0.
        EXPECT_EQ(equipment->hasAllUpgradeReceivableAwards(), c.upgradable);
        // At rank 5 and with no jewel owned, the slot has nothing but the upgrade to offer, even
        // where hero level 5 or more has opened its holes.
        EXPECT_EQ(equipment->hasReceivableAwards(0), c.upgradable);
    }
}

TEST_F(EquipmentHintTest, AJewelCellWithNoneLeftIsNeverOffered) {
    // A slot written with an emptied cell loads it as a cell of count 0.
    BItemBox::deleteInstance();
    // The slot has to be written and stamped as saved before the inventory is created, since the
    // inventory loads its cells from it.
    SaveFile* file = SaveFile::createInstance(0);
    file->setStringItem("BItemBox", "100101#0#0");
    file->writeMd5();
    items = BItemBox::createInstance();
    hero->getRoleInfo().forceSetLevel(5);
    std::vector<unsigned> ids;
    equipment->getJewelIds(ids);
    // The emptied cell is still listed here, so its id alone does not prove that a jewel is owned;
    // the award check has to look at the count too.
    EXPECT_EQ(ids, (std::vector<unsigned>{100101}));
    EXPECT_FALSE(equipment->hasEquipAllJewelReceivableAwards(0));
    // The count goes from 0 to 1 and nothing else changes, which makes the count the reason for
    // the different answer.
    items->doAddItem(100101, 1, false);
    EXPECT_TRUE(equipment->hasEquipAllJewelReceivableAwards(0));
    BItemBox::deleteInstance();  // before the file, which it does not outlive in a game either
    // A new inventory is put back so that the fixture's pointer and its TearDown work on a living
    // one.
    items = BItemBox::createInstance();
    SaveFile::deleteInstance();
}

TEST(EquipColorsTest, ARankPicksItsFillAndStrokeAndOddRanksTakeTheNearestEnd) {
    // Ranks 0 and 6 lie just outside the range and must give the very colours of ranks 1 and 5.
    struct Case {
        int rank;
        ox::Color3B fill, stroke;
    } cases[] = {
        {1, {241, 241, 241}, {93, 115, 114}}, {2, {10, 233, 105}, {15, 80, 77}},
        {3, {65, 251, 253}, {48, 99, 146}},   {4, {245, 78, 247}, {114, 51, 162}},
        {5, {249, 181, 74}, {92, 46, 31}},    {0, {241, 241, 241}, {93, 115, 114}},
        {6, {249, 181, 74}, {92, 46, 31}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        EXPECT_EQ(getEquipColor(c.rank), c.fill);
        EXPECT_EQ(getEquipStrokeColor(c.rank), c.stroke);
    }
}

// The demo pack: the hero's new-game outfit has its rows, every chain climbs one level per upgrade to level
// 10 with five ranks at each level, and a new game shows what the rules promise.
class EquipmentDemoTest : public gametest::PackageFixture {
protected:
    void SetUp() override {
        gametest::PackageFixture::SetUp();
        // The resource root is switched before the tables and managers are created, because they
        // read the demo pack on creation.
        ox::FileUtils::getInstance()->setResourceRoot(ORVIX_PACKAGED_DIR);
        roletest::createRoleTables();
        items = BItemBox::createInstance();
        equipment = EquipmentManager::createInstance();
        hero = HeroDataCenter::createInstance();
    }
    void TearDown() override {
        roletest::deleteRoleTables();
        EquipmentManager::deleteInstance();
        BItemBox::deleteInstance();
        gametest::PackageFixture::TearDown();
    }

    BItemBox* items = nullptr;
    EquipmentManager* equipment = nullptr;
    HeroDataCenter* hero = nullptr;
};

TEST_F(EquipmentDemoTest, EveryOutfitChainReachesLevelTenWithFiveRanksAtEachLevel) {
    for (int slot = 0; slot < EquipmentManager::kSlotCount; ++slot) {
        SCOPED_TRACE(slot);
        BEquipmentDbInfo piece = hero->getEquipmentInfo(slot)->getEquipmentLevelInfo();
        // Each slot has its own block of a thousand ids: slot 0 starts at 21001 and slot 5 at
        // 26001.
        EXPECT_EQ(piece.id, 21001u + 1000u * static_cast<unsigned>(slot));
        // The loop has no bound of its own. It still ends, because the assertion below leaves the
        // test as soon as a piece's level differs from the counter, and the counter stops at 10.
        for (int level = 1;; ++level) {
            ASSERT_EQ(piece.level, level) << piece.id;
            EXPECT_NE(piece.name[0], '\0');
            for (int rank = 1; rank <= 5; ++rank) {
                EquipmentRankDbInfo row;
                row.id = static_cast<int>(piece.id);
                row.rank = rank;
                // The return value tells whether the rank row exists, so a gap in the table fails
                // here with its piece and rank.
                EXPECT_TRUE(equipment->getEquipmentRankDbInfo(row)) << piece.id << " rank " << rank;
                EXPECT_NE(row.addAttrType1, 0);
            }
            if (level == 10)
                break;
            // A new record is used for each step, so no value of the current piece can pass for
            // one of the next.
            BEquipmentDbInfo next;
            next.id = static_cast<unsigned>(piece.upgradeToId);
            ASSERT_TRUE(equipment->getEquipmentUpgradeDbInfo(next)) << piece.id << " upgrades to nothing";
            piece = next;
        }
        EXPECT_EQ(piece.upgradeToId, 0);
    }
}

TEST_F(EquipmentDemoTest, ANewGameOpensTheLevelOneHolesAndHintsOnceAStrengtheningIsPaid) {
    EXPECT_EQ(hero->getRoleInfo().getLevel(), 1);
    // At hero level 1 a hole is shut exactly when its row asks for more than 1; a level equal to
    // the hero's opens it.
    for (int slot = 0; slot < EquipmentManager::kSlotCount; ++slot)
        for (int hole = 0; hole < EquipmentManager::kHoleCount; ++hole)
            EXPECT_EQ(equipment->isJewelLock(slot, hole),
                      equipment->getNotchDbInfo(slot, hole).unlockHeroLevel > 1)
                << slot << "/" << hole;
    EXPECT_EQ(equipment->getUnlockJewelCount(), 2);  // hole 0 of the first two slots
    EXPECT_TRUE(equipment->getUpgradeTabLock());
    equipment->updateEquipmentHint();
    EXPECT_FALSE(equipment->hasEquipmentHint());

    // The price is read from the hero's own slot, so other prices in the pack need no change here.
    const EquipmentRankDbInfo& rank = hero->getEquipmentInfo(0)->getEquipmentRankInfo();
    items->addCoin(rank.strengthenCoin, ADD_COIN_DEBUG);
    // The coins alone are not enough; the tickets granted next complete the price.
    EXPECT_FALSE(equipment->hasEquipmentHint());
    items->doAddItem(30001, rank.strengthenTickets, false);
    EXPECT_TRUE(equipment->hasEquipmentHint());
    EXPECT_FALSE(equipment->hasAllUpgradeReceivableAwards());  // the tab is locked
}

TEST_F(EquipmentManagerTest, BadNotchRowsAndMissingRowsAreToldOnceEach) {
    // The log is captured before the manager exists, because the bad notch rows are reported while
    // it loads.
    gametest::LogCapture log;
    package(kTablesSql);
    EquipmentManager* equipment = EquipmentManager::createInstance();
    BEquipmentInfo slot;
    // Piece 20002 lacks only its rank row and gives one line. Piece 20009 lacks both and gives
    // two, the equip line first.
    slot.setEquip(20002, 1);  // no rank row
    slot.setEquip(20009, 1);  // neither row
    slot.setJewel(0, 100009);
    // The comparison is exact and in order: the notch lines follow the table's rows, then the slot
    // lines follow the calls above.
    const std::vector<std::string> expected = {
        "EquipmentManager: data.db notch has a second row for (0, 1); the first counts",
        "EquipmentManager: data.db notch row (6, 0) names no slot and hole of 0 to 5; ignored",
        "EquipmentManager: data.db notch row (0, 6) names no slot and hole of 0 to 5; ignored",
        "EquipmentManager: data.db notch row (-1, 0) names no slot and hole of 0 to 5; ignored",
        "BEquipmentInfo: data.db equipRank has no row 20002 rank 1",
        "BEquipmentInfo: data.db equip has no row 20009",
        "BEquipmentInfo: data.db equipRank has no row 20009 rank 1",
        "BEquipmentInfo: data.db jewel has no row 100009",
    };
    EXPECT_EQ(log.lines(), expected);
    EXPECT_EQ(equipment->getNotchDbInfo(0, 1).unlockHeroLevel, 5);
}

TEST_F(EquipmentManagerTest, MissingTablesAreToldByTheReaderOnlyAndTheSlotsStayQuiet) {
    package("CREATE TABLE unrelated(x INTEGER);");
    gametest::LogCapture log;
    EquipmentManager::createInstance();
    // The count after creation is the baseline. With the tables themselves absent, filling a slot
    // must add no line for each row, unlike a row missing from a table that is there.
    const size_t tables = log.lines().size();
    EXPECT_EQ(tables, 4u);  // notch, jewel, equip, equipRank
    BEquipmentInfo slot;
    slot.setEquip(21001, 1);
    slot.setJewel(0, 100001);
    EXPECT_EQ(log.lines().size(), tables);
}

}  // namespace
