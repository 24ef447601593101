#include "hero/EquipmentManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BItemBox.h"
#include "GameEventCenter.h"
#include "HeroDataCenter.h"
#include "game/GameTestSupport.h"
#include "save/SaveFile.h"

namespace {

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
        EquipmentManager::deleteInstance();
        SaveFile::deleteInstance();
        gametest::PackageFixture::TearDown();
    }

    // An open slot that has been saved before, holding `items`.
    static SaveFile* savedSlot(const std::vector<std::pair<const char*, unsigned>>& items) {
        SaveFile* file = SaveFile::createInstance(0);
        for (const auto& item : items)
            file->setUintItem(item.first, item.second);
        file->writeMd5();
        return file;
    }
};

TEST_F(EquipmentManagerTest, TheUpgradeTabLockLoadsFromASavedSlotOnly) {
    package(kTablesSql);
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
        SaveFile* file = c.saved ? savedSlot(c.items) : SaveFile::createInstance(0);
        EquipmentManager* equipment = EquipmentManager::createInstance();
        EXPECT_EQ(equipment->getUpgradeTabLock(), c.locked);
        const auto& modules = file->getSavableModules();
        EXPECT_NE(std::find(modules.begin(), modules.end(), equipment), modules.end());
        EquipmentManager::deleteInstance();
        SaveFile::deleteInstance();
    }
}

TEST_F(EquipmentManagerTest, SavesTheLockAsOneOrZero) {
    package(kTablesSql);
    SaveFile* file = SaveFile::createInstance(0);
    EquipmentManager* equipment = EquipmentManager::createInstance();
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
    for (const Case& c : cases) {
        const NotchDbInfo notch = equipment->getNotchDbInfo(c.slot, c.hole);
        EXPECT_EQ(notch.equipId, c.slot);
        EXPECT_EQ(notch.notch_index, c.hole);
        EXPECT_EQ(notch.unlockHeroLevel, c.level) << c.slot << "/" << c.hole;
    }
    EXPECT_EQ(equipment->getNotchDbInfo(6, 0).unlockHeroLevel, 0);
}

TEST_F(EquipmentManagerTest, CachedRowsAreCopiedWholeOrNotAtAll) {
    package(kTablesSql);
    EquipmentManager* equipment = EquipmentManager::createInstance();

    EquipmentRankDbInfo rank;
    rank.id = 20001;
    rank.rank = 2;
    equipment->getEquipmentRankDbInfo(rank);
    EXPECT_EQ(rank.strengthenCoin, 1200);
    EXPECT_EQ(rank.addAttrType2, 7);
    rank.rank = 3;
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
    JewelDbInfo notAJewel;
    notAJewel.id = 20001;
    notAJewel.rank = 4;
    equipment->getJewelDbInfo(notAJewel);
    EXPECT_EQ(notAJewel.rank, 4);
    EXPECT_STREQ(notAJewel.name, "");

    std::vector<unsigned> ids = {1, 2};
    equipment->getJewelIds(ids);
    EXPECT_TRUE(ids.empty());  // no inventory, no jewels
}

TEST_F(EquipmentManagerTest, MissingTablesLeaveEmptyCachesAndNoHint) {
    package("CREATE TABLE unrelated(x INTEGER);");
    EquipmentManager* equipment = EquipmentManager::createInstance();
    EXPECT_TRUE(equipment->getEquipmentRankDbInfos().empty());
    EXPECT_EQ(equipment->getNotchDbInfo(2, 3).unlockHeroLevel, 0);
    equipment->onGameEventNotify(GameEventHeroLevel, 10, 0);
    EXPECT_FALSE(equipment->hasEquipmentHint());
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
        for (int slot = 0; slot < EquipmentManager::kSlotCount; ++slot)
            for (int hole = 0; hole < EquipmentManager::kHoleCount; ++hole)
                notch += "INSERT INTO notch VALUES (" + std::to_string(slot) + ", " + std::to_string(hole) +
                         ", " + (slot == 0 ? "5" : "99") + ");";
        package(notch +
                "CREATE TABLE equipRank(id INTEGER, rank INTEGER, strengthenCoin INTEGER,"
                " strengthenTickets INTEGER);"
                "INSERT INTO equipRank VALUES (20001, 1, 500, 2), (20001, 5, 0, 0), (29999, 5, 0, 0);"
                "CREATE TABLE equip(id INTEGER, type INTEGER, level INTEGER, upgradeHerolevel INTEGER,"
                " upgradeToId INTEGER, upgradeMaterial1 INTEGER, upgradeMaterial2 INTEGER,"
                " upgradeMaterialCount1 INTEGER, upgradeMaterialCount2 INTEGER, upgradeCoin INTEGER);"
                "INSERT INTO equip VALUES (20001, 2, 1, 5, 20002, 60001, 0, 2, 0, 100),"
                " (20002, 2, 2, 0, 0, 0, 0, 0, 0, 0), (29999, 2, 10, 0, 0, 0, 0, 0, 0, 0);"
                "CREATE TABLE item(id INTEGER, type INTEGER, name TEXT);"
                "INSERT INTO item VALUES (30001, 3, 'Ticket'), (60001, 6, 'Ore');"
                "CREATE TABLE jewel(id INTEGER, type INTEGER, addAttrType INTEGER, addAttrParam INTEGER);"
                "INSERT INTO jewel VALUES (100001, 10, 1, 50), (100002, 10, 1, 160), (100101, 10, 6, 5);");
        items = BItemBox::createInstance();
        equipment = EquipmentManager::createInstance();
        hero = HeroDataCenter::createInstance();
        for (int slot = 0; slot < EquipmentManager::kSlotCount; ++slot)
            hero->getEquipmentInfo(slot)->setEquip(29999, 5);
        hero->getRoleInfo().forceSetLevel(1);
    }
    void TearDown() override {
        HeroDataCenter::deleteInstance();
        EquipmentManager::deleteInstance();
        BItemBox::deleteInstance();
        gametest::PackageFixture::TearDown();
    }

    BEquipmentInfo& slot0() { return *hero->getEquipmentInfo(0); }

    // The hero reads skill and fame tables these cases do not need.
    gametest::LogCapture quiet;
    BItemBox* items = nullptr;
    EquipmentManager* equipment = nullptr;
    HeroDataCenter* hero = nullptr;
};

TEST_F(EquipmentHintTest, NothingToImproveGivesNoHint) {
    equipment->setUpgradeTabLock(false);
    items->addCoin(100000, ADD_COIN_DEBUG);
    items->doAddItem(30001, 50, false);
    EXPECT_FALSE(equipment->hasAllReceivableAwards());
    EXPECT_FALSE(equipment->hasEquipmentHint());
    EXPECT_EQ(equipment->getUnlockJewelCount(), 0);
}

TEST_F(EquipmentHintTest, StrengtheningNeedsTicketsAndCoinsAndARankBelowFive) {
    slot0().setEquip(20001, 1);
    items->doAddItem(30001, 2, false);
    items->addCoin(499, ADD_COIN_DEBUG);
    EXPECT_FALSE(equipment->hasEquipmentHint());
    items->addCoin(1, ADD_COIN_DEBUG);  // the coin change recomputes the hint by itself
    EXPECT_TRUE(equipment->hasEquipmentHint());
    EXPECT_TRUE(equipment->hasStrengthReceivableAwards(0));
    EXPECT_FALSE(equipment->hasStrengthReceivableAwards(1));

    items->deleteItem(30001, 1);
    EXPECT_FALSE(equipment->hasEquipmentHint());

    items->doAddItem(30001, 100, false);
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

    hero->getRoleInfo().forceSetLevel(4);
    EXPECT_FALSE(equipment->hasUpgradeReceivableAwards(0));
    hero->getRoleInfo().forceSetLevel(5);
    items->deleteItem(60001, 1);
    EXPECT_FALSE(equipment->hasUpgradeReceivableAwards(0));
    items->doAddItem(60001, 1, false);
    slot0().setEquip(29999, 5);  // level 10 is the top
    EXPECT_FALSE(equipment->hasUpgradeReceivableAwards(0));
}

TEST_F(EquipmentHintTest, AJewelHintNeedsAnOpenEmptyHoleAndAJewelOfANewKind) {
    slot0().setJewel(2, 100001);  // the slot already carries an HP jewel
    items->doAddItem(100002, 1, false);
    hero->getRoleInfo().forceSetLevel(5);
    EXPECT_FALSE(equipment->hasEquipAllJewelReceivableAwards(0));  // only HP jewels owned

    items->doAddItem(100101, 1, false);
    EXPECT_TRUE(equipment->hasEquipmentHint());
    EXPECT_TRUE(equipment->hasJewelReceivableAwards(0, 0));
    EXPECT_FALSE(equipment->hasJewelReceivableAwards(0, 2));  // the hole is taken
    EXPECT_EQ(equipment->getEquipedJewelCount(), 1);
    std::vector<unsigned> ids;
    equipment->getJewelIds(ids);
    EXPECT_EQ(ids, (std::vector<unsigned>{100002, 100101}));

    items->deleteItem(100101, 1);  // the cell goes; nothing of a new kind is left
    EXPECT_FALSE(equipment->hasEquipmentHint());
}

TEST_F(EquipmentHintTest, AHeroLevelThatOpensAHoleTurnsTheHintOn) {
    items->doAddItem(100101, 1, false);
    hero->getRoleInfo().forceSetLevel(4);
    equipment->updateEquipmentHint();
    EXPECT_FALSE(equipment->hasEquipmentHint());
    EXPECT_TRUE(equipment->isJewelLock(0, 0));

    hero->getRoleInfo().forceSetLevel(5);
    equipment->onGameEventNotify(GameEventCollection, 0, 0);  // other events change nothing
    EXPECT_FALSE(equipment->hasEquipmentHint());
    equipment->onGameEventNotify(GameEventHeroLevel, 5, 0);
    EXPECT_TRUE(equipment->hasEquipmentHint());
    EXPECT_EQ(equipment->getUnlockJewelCount(), 6);
}

TEST_F(EquipmentHintTest, TheManagerLeavesTheInventoryWhenItGoes) {
    EquipmentManager::deleteInstance();
    items->addCoin(10, ADD_COIN_DEBUG);  // would reach a deleted listener otherwise
    equipment = EquipmentManager::createInstance();
    EXPECT_FALSE(equipment->hasEquipmentHint());
}

}  // namespace
