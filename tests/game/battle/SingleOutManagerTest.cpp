/*
 * Checks the duel records: rows read from the single_out table, the state and counts that the save
 * adds to them, and the conditions for starting a duel. The manager takes in table and save when
 * it is created, so a test that needs saved counts writes them first, and one that checks saving
 * deletes the manager and creates it again. TearDown removes the manager and the pets, so no
 * counts carry over to the next test.
 */
#include "battle/SingleOutManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PetManager.h"
#include "game/PlayerTestSupport.h"
#include "game/RoleTestSupport.h"
#include "save/SaveFile.h"

namespace {

// Characters 2101 and 2103 both give item 19001, so a search for it has two answers until one of
// them is beaten.
const char* const kDuelSql =
    "CREATE TABLE single_out(npcId INTEGER, levelId INTEGER, npc_mapid TEXT, itemId TEXT, mapId INTEGER,"
    " mapIndex INTEGER);"
    "INSERT INTO single_out VALUES(2101, 101, '10101#3', '19001#2', 90001, 1),"
    "(2102, 102, '10201', '19002#1', 90001, 2),"
    "(2103, 103, '10301#1', '19001#5', 90002, 1);";

class SingleOutManagerTest : public playertest::PlayerFixture {
protected:
    void SetUp() override {
        playertest::PlayerFixture::SetUp();
        package(roletest::batch(std::string(kDuelSql) + roletest::roleExpTable() +
                                roletest::battleRoleSchema() + roletest::roleSchema() +
                                roletest::battleRole(3005, "1", 1, 1, 1, 1, 1)));
        roletest::createRoleTables();
    }
    void TearDown() override {
        SingleOutManager::deleteInstance();
        PetManager::deleteInstance();
        roletest::deleteRoleTables();
        playertest::PlayerFixture::TearDown();
    }
};

TEST_F(SingleOutManagerTest, RowsSplitTheirPairedCells) {
    SingleOutManager* duels = SingleOutManager::getInstance();  // made on first use
    ASSERT_EQ(duels, SingleOutManager::createInstance());
    const SingleOutInfo* first = duels->loadSingleOutInfo(2101);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->npcMapId, 10101u);
    EXPECT_EQ(first->npcMapIndex, 3);
    EXPECT_EQ(first->itemId, 19001u);
    EXPECT_EQ(first->itemCount, 2);
    EXPECT_EQ(first->mapId, 90001u);
    const SingleOutInfo* second = duels->loadSingleOutInfo(2102);
    EXPECT_EQ(second->npcMapId, 10201u);  // no "#": the number goes to both
    EXPECT_EQ(second->npcMapIndex, 10201);
    EXPECT_EQ(duels->loadSingleOutInfo(9), nullptr);
    // A missing half reads as 0, and anything after a second "#" is ignored: "#4#5" gives 0 and 4.
    EXPECT_EQ(SingleOutDb::splitPair("7#"), std::make_pair(7, 0));
    EXPECT_EQ(SingleOutDb::splitPair("#4#5"), std::make_pair(0, 4));
}

TEST_F(SingleOutManagerTest, CountsSaveAndLoadAndAnIncompleteGroupIsIgnored) {
    SaveFile* file = openSlot();
    // Saved groups are npc#state#wins#losses. Here 2102 is complete, 9999 has no row in the table,
    // and 2103 has three of its four values.
    file->setStringItem("SingleOut", "2102#1#3#4#9999#1#1#1#2103#0#2");
    file->writeMd5();
    SingleOutManager* duels = SingleOutManager::createInstance();
    EXPECT_EQ(duels->getSingleOutWinCount(2102), 3);
    EXPECT_EQ(duels->getSingleOutLoseCount(2102), 4);
    EXPECT_EQ(duels->loadSingleOutInfo(2102)->state, 1);
    EXPECT_EQ(duels->getSingleOutWinCount(2103), 0);  // its group was cut short
    EXPECT_EQ(duels->getSingleOutWinCount(9999), 0);

    duels->addSingleOutWinCount(2101);
    duels->addSingleOutLoseCount(2103);
    duels->addSingleOutLoseCount(2103);
    duels->setSingleOutState(2103, 2);
    duels->setSingleOutWinCount(9999, 5);  // no record: nothing
    file = saveAndReopen();
    // Every row of the table is written in table order, each with its four values. The group of
    // 9999 is not written back.
    EXPECT_EQ(file->getStringItem("SingleOut"), "2101#0#1#0#2102#1#3#4#2103#2#0#2");
    SingleOutManager::deleteInstance();
    duels = SingleOutManager::createInstance();
    EXPECT_EQ(duels->getSingleOutLoseCount(2103), 2);
    EXPECT_EQ(duels->loadSingleOutInfo(2103)->state, 2);
}

TEST_F(SingleOutManagerTest, OnlyUnbeatenCharactersStillGiveTheirItem) {
    SingleOutManager* duels = SingleOutManager::createInstance();
    std::vector<unsigned> npcs;
    duels->getAwardItemNpcs(19001, npcs);
    EXPECT_EQ(npcs, (std::vector<unsigned>{2101, 2103}));
    // Only a win takes a character off the list: 2101 drops out, while 2103 stays after a loss.
    duels->addSingleOutWinCount(2101);
    duels->addSingleOutLoseCount(2103);
    npcs.clear();
    duels->getAwardItemNpcs(19001, npcs);
    EXPECT_EQ(npcs, std::vector<unsigned>{2103});
}

TEST_F(SingleOutManagerTest, ADuelBeginsOnlyWithAPetToSend) {
    SingleOutManager* duels = SingleOutManager::createInstance();
    // At this point no pet manager exists at all; the next try has one without pets. Both must
    // refuse the duel.
    EXPECT_FALSE(duels->beginSingleOut(2101));
    PetManager* pets = PetManager::createInstance();
    EXPECT_FALSE(duels->beginSingleOut(2101));
    // A refused start leaves no opponent behind; the id is set only once a duel really begins.
    EXPECT_EQ(duels->getSingleOutNpcId(), 0u);
    pets->addPet(3005, false);
    EXPECT_TRUE(duels->beginSingleOut(2101));
    EXPECT_EQ(duels->getSingleOutNpcId(), 2101u);
    duels->setSingleOutPet(1);
    EXPECT_EQ(duels->getSingleOutPet(), 1u);
}

}  // namespace
