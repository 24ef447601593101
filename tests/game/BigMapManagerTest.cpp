/*
 * Checks how BigMapManager turns object lists and tables into totals per search kind, how finished
 * keys add up to a percentage, and how that progress goes through the save file. The fixture
 * writes the tables, lists and texts, loads the databases that rest on them and opens a save slot.
 * Each test that needs the manager creates it itself, because creation is the moment when lists
 * and saved progress are read. The last test also covers box types, map locks and the town records
 * of TownManager.
 */
#include "BigMapManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CollectionDb.h"
#include "GameTestSupport.h"
#include "PlayerTestSupport.h"
#include "TextDb.h"
#include "TownManager.h"
#include "level/LevelDb.h"
#include "save/SaveFile.h"

namespace {

// Big map 501 with its town 601, big map 502 (no object list) with town 602; level 503 has no row.
constexpr const char* kTables =
    "CREATE TABLE level(id INTEGER, level_type INTEGER, map_id INTEGER, story_limit INTEGER, title TEXT);"
    "INSERT INTO level VALUES (501, 5, 50101, 0, 'Wilds'), (601, 3, 1001, 0, 'Mill'),"
    " (502, 5, 50201, 0, 'Coast'), (602, 3, 1002, 0, 'Harbour');"
    "CREATE TABLE bigmap(id INTEGER, town_id INTEGER, chest INTEGER, monster INTEGER, boss INTEGER,"
    " scenery INTEGER, fam INTEGER, fishing INTEGER);"
    "INSERT INTO bigmap VALUES (501, 601, 0, 0, 0, 0, 0, 0), (502, 602, 0, 0, 0, 0, 0, 0);"
    "CREATE TABLE bigmap_town(id INTEGER, bigmap_level_id INTEGER, singleout_count INTEGER,"
    " copy_count INTEGER, chest_count INTEGER, books_count INTEGER, secert_count INTEGER);"
    "INSERT INTO bigmap_town VALUES (601, 501, 1, 2, 3, 4, 5), (602, 502, 0, 0, 0, 0, 0);"
    "CREATE TABLE collection(id INTEGER, level_id INTEGER, box_type INTEGER);"
    "INSERT INTO collection VALUES (11, 501, 1), (12, 501, 3), (13, 501, 2), (14, 501, 6), (15, 501, 4);";

// The big map: seven kinds, then the pot (kind 9), whose collectable 11 stands twice on map 50101 and once
// on 50102.
constexpr const char* kBigMapList =
    "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<BigMaps>\n"
    "<level map_id=\"50101\"><objects>"
    "<npc name=\"npc\" type=\"2001\" /><scenery name=\"scenery\" type=\"1\" />"
    "<hang_pet name=\"hang_pet\" type=\"5\" /><collection name=\"collection\" type=\"12\" />"
    "<collection name=\"collection\" type=\"13\" /><collection name=\"collection\" type=\"14\" />"
    "<collection name=\"collection\" type=\"15\" /><collection name=\"collection\" type=\"11\" />"
    "<collection name=\"collection\" type=\"11\" /><collection name=\"collection\" type=\"99\" />"
    "<coin name=\"coin\" type=\"1\" /><npc type=\"2009\" />"
    "</objects></level>\n"
    "<level map_id=\"50102\"><objects><collection name=\"collection\" type=\"11\" />"
    "<hang_pet name=\"hang_pet\" type=\"6\" /></objects></level>\n"
    "</BigMaps>\n";

// The town: four duel characters and two scenery spots.
constexpr const char* kTownList =
    "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<BigMaps>\n"
    "<level map_id=\"1001\"><objects>"
    "<npc name=\"npc\" type=\"2001\" /><npc name=\"npc\" type=\"2002\" /><npc name=\"npc\" type=\"2003\" />"
    "<npc name=\"npc\" type=\"2004\" /><scenery name=\"scenery\" type=\"1\" />"
    "<scenery name=\"scenery\" type=\"2\" />"
    "</objects></level>\n</BigMaps>\n";

class BigMapManagerTest : public playertest::PlayerFixture {
protected:
    // Files come first, then the databases that read them, then the slot. The manager is left to
    // the tests, so that they can capture its log lines or change saved items before it is
    // created.
    void SetUp() override {
        playertest::PlayerFixture::SetUp();
        package(kTables);
        gametest::writeText(packagePath("xml/map_xml_501.xml"), kBigMapList);
        gametest::writeText(packagePath("xml/map_xml_601.xml"), kTownList);
        gametest::writeText(packagePath("text/text.xml"),
                            "<Texts><Text Name=\"SearchTypePot\" Text=\"Pots\"/></Texts>");
        TextDb::loadTextDbInfos();
        LevelDb::createInstance();
        CollectionDb::createInstance();
        openSlot();
    }
    void TearDown() override {
        // The managers go before the databases they were built from, and the slot's own fixture is
        // taken down last.
        BigMapManager::deleteInstance();
        TownManager::deleteInstance();
        CollectionDb::deleteInstance();
        LevelDb::deleteInstance();
        TextDb::purge();
        playertest::PlayerFixture::TearDown();
    }

    // levelId is the search key as well as part of the result, so it is set before the call. The
    // manager must already exist. A failed lookup marks the test as failed but does not stop it.
    static BigMapInfo bigMap(unsigned levelId) {
        BigMapInfo info;
        info.levelId = levelId;
        EXPECT_TRUE(BigMapManager::getInstance()->getMapInfoByLevel(info)) << levelId;
        return info;
    }
};

TEST_F(BigMapManagerTest, TheObjectListsCountEachMapAndIdOnceInTheirKind) {
    BigMapManager* manager;
    {
        // The capture lives in its own block so that it holds just the lines written during
        // creation. The size is asserted first because the next checks index into the lines.
        gametest::LogCapture log;
        manager = BigMapManager::createInstance();
        // The big map 502 and its town have no list: one line each, nothing counted.
        ASSERT_EQ(log.lines().size(), 2u);
        EXPECT_NE(log.lines()[0].find("xml/map_xml_502.xml"), std::string::npos);
        EXPECT_NE(log.lines()[1].find("xml/map_xml_602.xml"), std::string::npos);
    }
    const BigMapInfo info = bigMap(501);
    EXPECT_EQ(info.townId, 601u);
    // The totals stand in order of search kind, kind n at index n - 1. A collectable gets its kind
    // from box_type in the collection table: 12 has box type 3 and lands in the big boxes, 11 has
    // box type 1 and lands in the pots. The 2 at index 3 comes from hang_pet 5 on map 50101 and
    // hang_pet 6 on map 50102.
    std::vector<int> totals;
    for (const BigMapItemInfo& item : info.bigMapItems)
        totals.push_back(item.total);
    // Guard (2) is never counted; the unknown collectable, the coin and the nameless object add nothing.
    EXPECT_EQ(totals, (std::vector<int>{1, 0, 1, 2, 1, 1, 1, 1, 2, 0}));
    const BigMapItemInfo& pot = info.bigMapItems[BigMapSearchTypePot - 1];
    // A key is the map id, an underscore and the object id. The two collectables 11 on map 50101
    // share the key 50101_11 and count once; the one on 50102 has its own key, which makes the
    // total 2.
    EXPECT_EQ(pot.keys, (BigMapSearchKeys{{"50101_11", "11"}, {"50102_11", "11"}}));
    EXPECT_STREQ(pot.icon, "icon/ui_main_xicon_baoxiang.png");
    EXPECT_STREQ(pot.title, "Pots");
    EXPECT_STREQ(info.bigMapItems[BigMapSearchTypeGuard - 1].icon, "") << "no look while the total is 0";
    for (const BigMapItemInfo& item : info.townItems)
        EXPECT_EQ(item.total, item.searchType == BigMapSearchTypeSingleOut  ? 4
                              : item.searchType == BigMapSearchTypeScenery ? 2
                                                                           : 0);
    for (const BigMapItemInfo& item : bigMap(502).bigMapItems)
        EXPECT_EQ(item.total, 0);

    BigMapInfo byTown;
    byTown.townId = 601;
    EXPECT_TRUE(manager->getMapInfoByTownId(byTown));
    EXPECT_EQ(byTown.levelId, 501u);
    // Two big maps exist, at index 0 and 1, so index 2 fails, as does the unknown level 777. A
    // failed lookup must leave the caller's record as it was.
    BigMapInfo untouched;
    untouched.levelId = 777;
    EXPECT_FALSE(manager->getMapInfoByIndex(untouched, 2));
    EXPECT_FALSE(manager->getMapInfoByLevel(untouched));
    EXPECT_EQ(untouched.levelId, 777u);
    std::vector<int> ids;
    manager->getAllBigMapLevelId(ids);
    EXPECT_EQ(ids, (std::vector<int>{501, 502}));

    std::vector<unsigned> spots;
    // The ids are gathered over both maps of level 501: 5 stands on 50101 and 6 on 50102.
    BigMapManager::getMapItemByLevelId(spots, "hang_pet", 501);
    EXPECT_EQ(spots, (std::vector<unsigned>{5, 6}));
}

TEST_F(BigMapManagerTest, ThePercentageCountsSixKindsEachUpToItsTotal) {
    BigMapManager* manager = BigMapManager::createInstance();
    const BigMapInfo info = bigMap(501);
    struct Case {
        BigMapSearchType type;
        int mapId;
        int objectId;
        const char* percent;  // after this key, of the big map's kinds
    };
    // Six of the eight kinds count, with totals 1 + 1 + 2 + 1 + 1 + 1 = 7.
    const Case cases[] = {
        {BigMapSearchTypeBookBox, 50101, 15, "0.00%"},  // the seventh kind is left out
        {BigMapSearchTypeSingleOut, 50101, 2001, "14.29%"},
        {BigMapSearchTypeSingleOut, 50101, 2001, "14.29%"},  // the same key again
        {BigMapSearchTypeSingleOut, 50102, 2001, "14.29%"},  // above its total of 1
        {BigMapSearchTypeBigBox, 50101, 12, "28.57%"},
    };
    // The rows build on each other, since the manager is not reset between them. The duel gives 1
    // / 7 = 14.29%; repeating it changes nothing, and the same character on map 50102 is a new key
    // but the kind is already at its total of 1. The big box then gives 2 / 7 = 28.57%.
    for (const Case& c : cases) {
        manager->addSearchFinishKey(501, c.type, c.mapId, c.objectId);
        EXPECT_EQ(BigMapManager::formatPercent(manager->getCompletePercent(info.bigMapItems, 501)), c.percent)
            << c.type << " " << c.mapId;
    }
    // The count itself is not capped: 50101_2001 and 50102_2001 are two keys although the kind's
    // total is 1. The cap applies when the percentage is worked out.
    EXPECT_EQ(manager->getCompleteCount(501, BigMapSearchTypeSingleOut), 2);

    // The town: duels (total 4, done 1) and scenery (total 2, done 2).
    manager->addSearchFinishKey(601, BigMapSearchTypeSingleOut, 1001, 2001);
    manager->addSceneryCount(601, 1);  // on the map shown now: none, map 0
    // The other scenery key was stored under map 0, so this one makes two of two. With one duel of
    // four the town stands at (1 + 2) / (4 + 2) = 50.00%.
    manager->addSearchFinishKey(601, BigMapSearchTypeScenery, 1001, 2);
    EXPECT_EQ(BigMapManager::formatPercent(manager->getCompletePercent(info.townItems, 601)), "50.00%");
    // Nothing counted: 0.00%; a level without a record drops what it is given.
    EXPECT_EQ(BigMapManager::formatPercent(manager->getCompletePercent(bigMap(502).bigMapItems, 502)), "0.00%");
    manager->addSearchFinishKey(503, BigMapSearchTypePot, 1, 1);
    EXPECT_EQ(manager->getCompleteCount(503, BigMapSearchTypePot), 0);
    // Dropping the key must not have created a record for level 503 either.
    BigMapCompleteInfo none;
    none.levelId = 503;
    EXPECT_FALSE(manager->getCompleteInfoByLevelId(none));
}

TEST_F(BigMapManagerTest, DoneKeysAndFoughtListsAreSavedAsStringItemsAndLoadBack) {
    BigMapManager* manager = BigMapManager::createInstance();
    // Map 1001 is added before 1000 on purpose: the saved string lists 1000_3 first, so the keys
    // are kept in sorted order and not in the order of adding.
    manager->addSearchFinishKey(501, BigMapSearchTypeScenery, 1001, 3);
    manager->addSearchFinishKey(501, BigMapSearchTypeScenery, 1000, 3);
    manager->addFightedNpc(501, 4001);
    manager->addFightedNpc(501, 4002);
    // Unlike the finished keys, the fought list keeps duplicates and the order of adding, so 4001
    // appears twice in the saved string.
    manager->addFightedNpc(501, 4001);
    // A guard beaten on a town: a Guard key, no fought entry.
    manager->addFightedNpc(601, 4003);
    EXPECT_EQ(manager->getCompleteCount(601, BigMapSearchTypeGuard), 1);
    EXPECT_FALSE(manager->isNpcFight(601, 4003));
    // There is one entry for each of the two big maps, 501 and 502, and none for the town 601.
    EXPECT_EQ(manager->getFightedInfos().size(), 2u);
    EXPECT_TRUE(manager->isNpcFight(501, 4002));
    EXPECT_FALSE(manager->isNpcFight(502, 4002));

    SaveFile* file = saveAndReopen();
    // The item name ends in the level id and the kind, here 501 and 3 for scenery. Names and
    // values are two strings joined with #, matched by position, so both must keep the same order.
    EXPECT_EQ(file->getStringItem("BigMapComplete_paramId_name_501_3"), "1000_3#1001_3");
    EXPECT_EQ(file->getStringItem("BigMapComplete_paramId_value_501_3"), "3#3");
    EXPECT_EQ(file->getStringItem("BigMapNpcFighted501"), "4001#4002#4001");
    EXPECT_EQ(file->getStringItem("BigMapNpcFighted502"), "");
    // addFightedNpc is given no map id, so the guard's key carries map 0.
    EXPECT_EQ(file->getStringItem("BigMapComplete_paramId_name_601_2"), "0_4003");

    // Creating the manager afresh is what makes it read the file; the old instance would answer
    // from memory. The items changed below must therefore be set before createInstance.
    BigMapManager::deleteInstance();
    // A name list longer than its value list loads its first pairs only.
    file->setStringItem("BigMapComplete_paramId_name_502_9", "50201_7#50201_8");
    file->setStringItem("BigMapComplete_paramId_value_502_9", "7");
    manager = BigMapManager::createInstance();
    BigMapCompleteInfo loaded;
    loaded.levelId = 501;
    ASSERT_TRUE(manager->getCompleteInfoByLevelId(loaded));
    EXPECT_EQ(loaded.items[BigMapSearchTypeScenery - 1].keys,
              (BigMapSearchKeys{{"1000_3", "3"}, {"1001_3", "3"}}));
    EXPECT_EQ(manager->getFightedInfos()[0].npcIds, (std::vector<unsigned>{4001, 4002, 4001}));
    EXPECT_EQ(manager->getCompleteCount(601, BigMapSearchTypeGuard), 1);
    // The value list held a single 7, which pairs with 50201_7; 50201_8 found no value and was
    // left out, so the count is 1.
    EXPECT_EQ(manager->getCompleteCount(502, BigMapSearchTypePot), 1);
}

TEST_F(BigMapManagerTest, ASlotNeverSavedKeepsTheDefaults) {
    SaveFile::getInstance()->setStringItem("BigMapNpcFighted501", "4001");
    // The item can be set although the slot does not count as valid. This state is what the test
    // is about: creation must then ignore the stored 4001.
    ASSERT_FALSE(SaveFile::getInstance()->isValid());
    EXPECT_FALSE(BigMapManager::createInstance()->isNpcFight(501, 4001));
}

TEST_F(BigMapManagerTest, BoxTypesLocksAndTowns) {
    // Box types and search kinds are numbered differently: box type 1 is the pot, which is kind 9.
    // Box types 5 and 0 both give the rattan box.
    const std::pair<int, BigMapSearchType> boxes[] = {
        {1, BigMapSearchTypePot},    {2, BigMapSearchTypeHideBox},   {3, BigMapSearchTypeBigBox},
        {4, BigMapSearchTypeBookBox}, {6, BigMapSearchTypeLockBox}, {5, BigMapSearchTypeRattanBox},
        {0, BigMapSearchTypeRattanBox},
    };
    for (const auto& [box, type] : boxes)
        EXPECT_EQ(BigMapManager::BoxTypeChangeSearchType(box), type) << box;

    BigMapManager* manager = BigMapManager::createInstance();
    EXPECT_TRUE(manager->isMapLock(503)) << "no level row";
    EXPECT_FALSE(manager->isMapLock(501)) << "no story limit";
    EXPECT_TRUE(manager->hasBigMapUnLock());

    TownManager* towns = TownManager::createInstance();
    TownDbInfo town;
    // The id is the search key; the rest of the record is filled from the bigmap_town row, where
    // 501 is the big map's level and 5 the last count.
    town.id = 601;
    EXPECT_TRUE(towns->getBigMapTownItem(town));
    EXPECT_EQ(town.bigmapLevelId, 501u);
    EXPECT_EQ(town.secertCount, 5);
    TownDbInfo unknown;
    unknown.id = 777;
    EXPECT_FALSE(towns->getBigMapTownItem(unknown));
    EXPECT_EQ(unknown.id, 777u);
    EXPECT_EQ(unknown.bigmapLevelId, 0u);
}

}  // namespace
