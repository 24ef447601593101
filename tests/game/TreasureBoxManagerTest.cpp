/*
 * Checks that opened treasure boxes are remembered by id, counted by level and item through the
 * collection table, and restored from a save slot. Both singletons are deleted after each test, so
 * ids from one test cannot reach the next.
 */
#include "TreasureBoxManager.h"

#include <gtest/gtest.h>

#include "CollectionDb.h"
#include "PlayerTestSupport.h"
#include "save/SaveFile.h"

namespace {

class TreasureBoxManagerTest : public playertest::PlayerFixture {
protected:
    void TearDown() override {
        TreasureBoxManager::deleteInstance();
        CollectionDb::deleteInstance();
        playertest::PlayerFixture::TearDown();
    }
};

TEST_F(TreasureBoxManagerTest, CountsOpenedBoxesOfOneLevelAndItem) {
    package(
        "CREATE TABLE collection(id INTEGER, level_id INTEGER, item_id INTEGER);"
        "INSERT INTO collection VALUES(1, 101, 90001), (2, 101, 90001), (3, 101, 30001), (4, 102, 90001);");
    CollectionDb::createInstance();
    openSlot();
    TreasureBoxManager* boxes = TreasureBoxManager::createInstance();
    // The order is deliberately unsorted and 77 has no collection row, so the saved text shows
    // that insertion order and unknown ids are both kept.
    for (unsigned id : {4u, 1u, 3u, 2u, 77u})
        boxes->addUsedTreasureBox(id);
    EXPECT_TRUE(boxes->isTreasureBoxUsed(3));
    EXPECT_FALSE(boxes->isTreasureBoxUsed(5));
    // Rows 1 and 2 match both values; row 3 differs in item and row 4 in level.
    EXPECT_EQ(boxes->getUsedTreasureBoxCount(101, 90001), 2);
    EXPECT_EQ(boxes->getUsedTreasureBoxCount(102, 90001), 1);
    EXPECT_EQ(boxes->getUsedTreasureBoxCount(101, 19001), 0);

    SaveFile* file = saveAndReopen();
    EXPECT_EQ(file->getStringItem("UsedTreasureBox"), "4#1#3#2#77");
    // Dropping the instance makes the next one read the reopened slot instead of memory.
    TreasureBoxManager::deleteInstance();
    boxes = TreasureBoxManager::createInstance();
    EXPECT_EQ(boxes->getUsedTreasureBoxes(), (std::vector<unsigned>{4, 1, 3, 2, 77}));
}

TEST_F(TreasureBoxManagerTest, WithoutTheCollectionTableNothingIsCounted) {
    TreasureBoxManager* boxes = TreasureBoxManager::createInstance();
    boxes->addUsedTreasureBox(1);
    EXPECT_EQ(boxes->getUsedTreasureBoxCount(101, 90001), 0);
}

}  // namespace
