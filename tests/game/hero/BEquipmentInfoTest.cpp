/*
 * Checks how one equipment slot turns its piece, its rank and six jewel holes into attribute sums
 * and power. The rows come from small SQL tables through EquipmentManager, which therefore has to
 * exist before a slot is filled. Expected sums are built separately with RoleBattleAttrInfo and
 * compared whole, so a stray attribute fails a test as surely as a missing one.
 */
#include "hero/BEquipmentInfo.h"

#include <gtest/gtest.h>

#include "Helper.h"
#include "game/GameTestSupport.h"
#include "hero/EquipmentManager.h"

namespace {

const char* const kTablesSql =
    "CREATE TABLE equipRank(id INTEGER, rank INTEGER, addAttrType1 INTEGER, addAttrType2 INTEGER,"
    " addAttrParam1 INTEGER, addAttrParam2 INTEGER);"
    "INSERT INTO equipRank VALUES (20001, 1, 2, 0, 12, 0), (20001, 3, 2, 7, 30, 2), (20002, 1, 2, 0, 30, 0);"
    "CREATE TABLE equip(id INTEGER, name TEXT, level INTEGER, upgradeToId INTEGER);"
    "INSERT INTO equip VALUES (20001, 'Wooden sword', 1, 20002), (20002, 'Bronze sword', 2, 0);"
    "CREATE TABLE jewel(id INTEGER, name TEXT, addAttrType INTEGER, addAttrParam INTEGER);"
    "INSERT INTO jewel VALUES (100001, 'Red chip', 1, 50), (100101, 'Swift chip', 6, 5),"
    " (100201, 'Odd chip', 30, 9);";

class BEquipmentInfoTest : public gametest::PackageFixture {
protected:
    // The tables are packaged before the manager is created, because it reads them on creation.
    void SetUp() override {
        gametest::PackageFixture::SetUp();
        package(kTablesSql);
        EquipmentManager::createInstance();
    }
    void TearDown() override {
        EquipmentManager::deleteInstance();
        gametest::PackageFixture::TearDown();
    }

    static RoleBattleAttrInfo attrs(std::initializer_list<std::pair<int, int>> pairs) {
        RoleBattleAttrInfo sum;
        for (const auto& p : pairs)
            sum.addAttr(p.first, p.second);
        return sum;
    }
    // Works out the power from the expected attributes, without going through the slot under test.
    static int power(const RoleBattleAttrInfo& a) {
        int32_t fields[RoleBattleAttrInfo::kFieldCount];
        a.getFields(fields);
        return Helper::getPowerOfFields(fields);
    }
};

TEST_F(BEquipmentInfoTest, ANewSlotIsEmpty) {
    BEquipmentInfo slot;
    EXPECT_EQ(slot.getEquipmentLevelInfo().id, 0u);
    EXPECT_EQ(slot.getEquipmentRankInfo().rank, 0);
    for (int hole = 0; hole < BEquipmentInfo::kHoleCount; ++hole)
        EXPECT_EQ(slot.getJewel(hole).id, 0u);
    EXPECT_EQ(slot.getAllAddAttr(), RoleBattleAttrInfo());
}

TEST_F(BEquipmentInfoTest, AttributesAddTheRankRowAndTheFittedJewels) {
    BEquipmentInfo slot;
    slot.setEquip(20001, 3);
    slot.setJewel(0, 100001);
    slot.setJewel(5, 100101);
    slot.setJewel(2, 100201);  // a kind outside 1 to 21 adds nothing
    EXPECT_STREQ(slot.getEquipmentLevelInfo().name, "Wooden sword");
    EXPECT_EQ(slot.getEquipmentRankInfo().addAttrParam1, 30);
    EXPECT_EQ(slot.getJewelsAddAttr(), attrs({{1, 50}, {6, 5}}));
    EXPECT_EQ(slot.getAllAddAttr(), attrs({{2, 30}, {7, 2}, {1, 50}, {6, 5}}));
    EXPECT_EQ(slot.getJewelsPower(), power(attrs({{1, 50}, {6, 5}})));
    EXPECT_EQ(slot.getPower(), power(attrs({{2, 30}, {7, 2}, {1, 50}, {6, 5}})));
}

// Upgrading is just setEquip with the piece's upgradeToId: 20001 leads to 20002. Both the old rank
// 3 row and the new rank 1 row give 30 of kind 2, so the proof that the row was replaced is that
// the 2 of kind 7 has gone from the sum.
TEST_F(BEquipmentInfoTest, UpgradingKeepsTheJewelsAndStartsAgainAtRankOne) {
    BEquipmentInfo slot;
    slot.setEquip(20001, 3);
    slot.setJewel(1, 100001);
    slot.setEquip(slot.getEquipmentLevelInfo().upgradeToId, 1);
    EXPECT_STREQ(slot.getEquipmentLevelInfo().name, "Bronze sword");
    EXPECT_EQ(slot.getEquipmentRankInfo().rank, 1);
    EXPECT_EQ(slot.getJewel(1).id, 100001u);
    EXPECT_EQ(slot.getAllAddAttr(), attrs({{2, 30}, {1, 50}}));
}

TEST_F(BEquipmentInfoTest, HolesOutsideTheSixAreIgnoredAndUnknownJewelsKeepTheOldRow) {
    BEquipmentInfo slot;
    slot.setJewel(3, 100001);
    slot.setJewel(6, 100101);
    slot.setJewel(-1, 100101);
    slot.removeJewel(6);
    // Reading a hole past the end gives an empty record, not a neighbour's jewel.
    EXPECT_EQ(slot.getJewel(6).id, 0u);
    EXPECT_EQ(slot.getJewelsAddAttr(), attrs({{1, 50}}));

    slot.setJewel(3, 999999);  // no such jewel: the id changes, the row values stay
    EXPECT_EQ(slot.getJewel(3).id, 999999u);
    EXPECT_EQ(slot.getJewel(3).addAttrParam, 50);

    // Id 0 empties the hole, so the 50 kept from the old row must leave the sum as well.
    slot.setJewel(3, 0);
    EXPECT_EQ(slot.getJewelsAddAttr(), RoleBattleAttrInfo());
    slot.setJewel(4, 100101);
    slot.removeJewel(4);
    EXPECT_EQ(slot.getJewel(4).id, 0u);
    EXPECT_EQ(slot.getJewelsAddAttr(), RoleBattleAttrInfo());
}

TEST_F(BEquipmentInfoTest, WithoutRowsASlotKeepsOnlyItsIdAndRank) {
    // TearDown deletes the manager again, so deleteInstance has to accept that none is left.
    EquipmentManager::deleteInstance();
    BEquipmentInfo slot;
    slot.setEquip(20001, 2);
    slot.setJewel(0, 100001);
    EXPECT_EQ(slot.getEquipmentLevelInfo().id, 20001u);
    // The packaged row has level 1; 0 shows that no row was read.
    EXPECT_EQ(slot.getEquipmentLevelInfo().level, 0);
    EXPECT_EQ(slot.getEquipmentRankInfo().rank, 2);
    EXPECT_EQ(slot.getJewel(0).id, 100001u);
    EXPECT_EQ(slot.getAllAddAttr(), RoleBattleAttrInfo());
}

}  // namespace
