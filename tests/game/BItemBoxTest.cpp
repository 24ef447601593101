/*
 * Runs the inventory through grants, spending, deletion, listing and saving, and compares
 * balances, cells, listener counts and analytics along the way. Coins and diamonds are kept as
 * balances, a pet item turns into a pet, and other items occupy cells in the order they were first
 * added. The larger tests are tables of steps on one box, so a row's expected figures include the
 * effect of the rows above it and the order of rows matters. The save slot must be open before the
 * box is created, because creation loads the saved state.
 */
#include "BItemBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BItemBoxEvent.h"
#include "Pet.h"
#include "PetManager.h"
#include "PlayerTestSupport.h"
#include "StoryManager.h"
#include "analytics/MobClickCpp.h"
#include "save/SaveFile.h"

namespace {

// The rows in tables() are inserted by position, so a column added here needs a value in the same
// place in each row of the five tables.
const char* kCommonColumns =
    "id INTEGER, type INTEGER, purchase_price INTEGER, selling_price INTEGER, diamond_price INTEGER, name "
    "TEXT,"
    " param INTEGER";

// An id divided by 10000 gives the type: 30001 is type 3 and 120001 is type 12. The ids 80001 and
// 90001, which the tests grant as diamonds and coins, have no row here. The param of 120001 is the
// role id of the pet it gives, 3001.
std::string tables() {
    const std::string c = kCommonColumns;
    // One transaction, so the file is synced once.
    return "BEGIN;"
           "CREATE TABLE game_config(key TEXT, value TEXT);"
           "INSERT INTO game_config VALUES('DefaultStoryId', '4010101');"
           "CREATE TABLE story(id INTEGER, next_id INTEGER);"
           "INSERT INTO story VALUES(4010101, 4010102), (4010102, 0);"
           "CREATE TABLE item(" +
           c +
           ");"
           "INSERT INTO item VALUES(10001, 1, 0, 300, 0, 'Silver feather', 0),"
           " (30001, 3, 200, 0, 5, 'Old key', 0), (30002, 3, 300, 0, 8, 'Sealed letter', 0),"
           " (70001, 7, 0, 15, 3, 'Card piece', 3001), (120001, 12, 0, 0, 30, 'Emberfox egg', 3001);"
           "CREATE TABLE equip(" +
           c +
           ", level INTEGER);"
           "INSERT INTO equip VALUES(20001, 2, 100, 50, 0, 'Wooden sword', 0, 1);"
           "CREATE TABLE bfood(" +
           c +
           ", effect_type INTEGER, value INTEGER);"
           "INSERT INTO bfood VALUES(40001, 4, 50, 10, 1, 'Trail bread', 0, 1, 100);"
           "CREATE TABLE jewel(" +
           c +
           ", rank INTEGER);"
           "INSERT INTO jewel VALUES(100001, 10, 0, 30, 2, 'Red chip', 0, 1);"
           "CREATE TABLE package(" +
           c +
           ", item1 INTEGER, count1 INTEGER);"
           "INSERT INTO package VALUES(110001, 11, 0, 0, 20, 'Traveller''s pack', 0, 90001, 1000);"
           "COMMIT;";
}

// Counts what the inventory told it.
struct Listener final : BItemBoxEvent {
    void onItemBoxDiamondChanged() override { ++diamond; }
    void onItemBoxCoinChanged() override { ++coin; }
    void onItemBoxItemChanged() override { ++item; }
    int diamond = 0, coin = 0, item = 0;
};

// The "BItemBox" save text of the cells.
std::string cellsText(const BItemBox* box) {
    // Three values per cell: four pieces of 70001 that are not new read as 70001#4#0. An empty box
    // gives an empty text.
    std::vector<unsigned> values;
    for (const auto& c : box->getCells()) {
        values.push_back(c.id);
        values.push_back(static_cast<unsigned>(c.count));
        values.push_back(c.isNew ? 1 : 0);
    }
    return SaveFile::combineUintValues(values);
}

class BItemBoxTest : public playertest::PlayerFixture {
protected:
    void SetUp() override {
        playertest::PlayerFixture::SetUp();
        package(tables());
        defineVoid("MobclickAgentEvents", "(Ljava/lang/String;[Ljava/lang/String;[Ljava/lang/String;)V");
        openSlot();
        box = BItemBox::createInstance();
        box->addEventHandler(&listener);
    }

    void TearDown() override {
        // The box holds a pointer to the listener member, so it is deleted here, before the
        // fixture object and its listener are destroyed.
        BItemBox::deleteInstance();
        PetManager::deleteInstance();
        StoryManager::deleteInstance();
        playertest::PlayerFixture::TearDown();
    }

    // Used-up items are reported through this recorder, while spent coins and diamonds go through
    // the host method and show up in hostEvents().
    static std::vector<std::string> analytics() { return umeng::MobClickCpp::recordedCalls(); }

    BItemBox* box = nullptr;
    Listener listener;
};

TEST_F(BItemBoxTest, AddItemStoresEachKindWhereItBelongs) {
    PetManager::createInstance();
    // Counters and totals run on from row to row. The second coin grant, for example, brings 500
    // to 525 and the coin events from 1 to 2, while the item events stay at the 5 reached before
    // it.
    struct Step {
        const char* what;
        unsigned id;
        int count;
        bool isNew;
        bool added;
        // Totals after the step.
        int coin, diamond;
        const char* cells;
        int pets;
        int coinEvents, diamondEvents, itemEvents;
    } steps[] = {
        {"coins", 90001, 500, true, true, 500, 0, "", 0, 1, 0, 0},
        {"diamonds", 80001, 3, false, true, 500, 3, "", 0, 1, 1, 0},
        {"a task item", 30001, 2, true, true, 500, 3, "30001#2#1", 0, 1, 1, 1},
        {"a package", 110001, 1, true, true, 500, 3, "30001#2#1#110001#1#1", 0, 1, 1, 2},
        {"more of a held item, not new", 30001, 1, false, true, 500, 3, "30001#3#0#110001#1#1", 0, 1, 1, 3},
        {"more of it, new again", 30001, 1, true, true, 500, 3, "30001#4#1#110001#1#1", 0, 1, 1, 4},
        {"a pet item gives one pet whatever the count", 120001, 5, true, true, 500, 3, "30001#4#1#110001#1#1",
         1, 1, 1, 4},
        {"none", 10001, 0, true, false, 500, 3, "30001#4#1#110001#1#1", 1, 1, 1, 4},
        {"a negative count", 90001, -3, true, false, 500, 3, "30001#4#1#110001#1#1", 1, 1, 1, 4},
        {"a monster piece", 70001, 4, false, true, 500, 3, "30001#4#1#110001#1#1#70001#4#0", 1, 1, 1, 5},
        {"coins again", 90001, 25, true, true, 525, 3, "30001#4#1#110001#1#1#70001#4#0", 1, 2, 1, 5},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        // A granted item joins the cell it already has: 30001 goes 2, 3, 4 in the first cell. The
        // new flag takes the value of the latest grant, so a grant that is not new clears a mark
        // set earlier.
        EXPECT_EQ(box->addItem(s.id, s.count, s.isNew), s.added);
        EXPECT_EQ(box->getCoin(), s.coin);
        EXPECT_EQ(box->getDiamond(), s.diamond);
        EXPECT_EQ(cellsText(box), s.cells);
        EXPECT_EQ(PetManager::getInstance()->getMypetCount(), s.pets);
        EXPECT_EQ(listener.coin, s.coinEvents);
        EXPECT_EQ(listener.diamond, s.diamondEvents);
        EXPECT_EQ(listener.item, s.itemEvents);
    }
    EXPECT_EQ(PetManager::getInstance()->getPetByIndex(0)->getRoleInfo().getId(), 3001u);
    EXPECT_TRUE(box->isItemNew(30001));
    EXPECT_FALSE(box->isItemNew(70001));
    EXPECT_EQ(box->getItemCount(110001), 1);
    // Coins have no cell, so their item count stays 0 although the balance is 525.
    EXPECT_EQ(box->getItemCount(90001), 0);
    // Grants are not spending: nothing goes to the analytics.
    EXPECT_TRUE(analytics().empty());
    EXPECT_TRUE(hostEvents().empty());

    SaveFile* file = saveAndReopen();
    EXPECT_EQ(file->getUintItem("Coin"), 525u);
    EXPECT_EQ(file->getUintItem("Diamond"), 3u);
    EXPECT_EQ(file->getStringItem("BItemBox"), "30001#4#1#110001#1#1#70001#4#0");
    // A second box has to rebuild the same cells, in the same order and with their new flags, from
    // the saved text alone.
    BItemBox::deleteInstance();
    box = BItemBox::createInstance();
    EXPECT_EQ(cellsText(box), "30001#4#1#110001#1#1#70001#4#0");
    EXPECT_EQ(box->getCoin(), 525);
}

TEST_F(BItemBoxTest, DeleteTakesOnlyWhatTheCellHolds) {
    box->addItem(10001, 1, false);
    box->addItem(30001, 3, true);
    box->addItem(40001, 2, true);
    // Assigning a fresh listener zeroes the counters of the grants above but keeps the object at
    // its address, so the box can still call it.
    listener = Listener();
    // A deletion is taken whole or refused whole: asking for 5 of the 2 left changes nothing. The
    // use report comes when the cell empties and gives the amount of that last deletion, so taking
    // 1 and then 2 of three keys reports amount=2. The price is the diamond price, 5 for 30001 and
    // 1 for 40001.
    struct Step {
        const char* what;
        unsigned id;
        int count;
        bool taken;
        const char* cells;
        int itemEvents;
        std::vector<std::string> analytics;
    } steps[] = {
        {"part of a cell", 30001, 1, true, "10001#1#0#30001#2#1#40001#2#1", 1, {}},
        {"more than the cell holds", 30001, 5, false, "10001#1#0#30001#2#1#40001#2#1", 1, {}},
        {"nothing", 30001, 0, false, "10001#1#0#30001#2#1#40001#2#1", 1, {}},
        {"a negative count", 30001, -1, false, "10001#1#0#30001#2#1#40001#2#1", 1, {}},
        {"an item not held", 39999, 1, false, "10001#1#0#30001#2#1#40001#2#1", 1, {}},
        {"the rest of the cell", 30001, 2, true, "10001#1#0#40001#2#1", 2, {"use 30001 amount=2 price=5"}},
        {"the last food, priced from its own table",
         40001,
         2,
         true,
         "10001#1#0",
         3,
         {"use 30001 amount=2 price=5", "use 40001 amount=2 price=1"}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(box->deleteItem(s.id, s.count), s.taken);
        EXPECT_EQ(cellsText(box), s.cells);
        EXPECT_EQ(listener.item, s.itemEvents);
        EXPECT_EQ(analytics(), s.analytics);
    }
}

TEST_F(BItemBoxTest, DeleteAllTaskItemsLeavesOtherKinds) {
    // The two task items lie on both sides of the feather, so the removal is checked at the front
    // and at the end of the cells. Each removed cell reports its full count.
    box->addItem(30001, 3, true);
    box->addItem(10001, 1, false);
    box->addItem(30002, 1, false);
    box->deleteAllTaskItems();
    EXPECT_EQ(cellsText(box), "10001#1#0");
    EXPECT_EQ(analytics(),
              (std::vector<std::string>{"use 30001 amount=3 price=5", "use 30002 amount=1 price=8"}));
}

TEST_F(BItemBoxTest, ShortBalanceIsRefusedAndNothingIsReported) {
    // The story manager takes its starting story from DefaultStoryId, and 4010101 is the last
    // figure in the expected events.
    StoryManager::createInstance();
    box->addDiamond(30, ADD_DIAMOND_DEBUG);
    box->addCoin(100, ADD_COIN_DEBUG);
    listener = Listener();
    ox::EventLog::clear();

    const std::string diamondEvent = "MobclickAgentEvents \"useDiamond\" [diamond,level,scene,storyId] ";
    const std::string coinEvent = "MobclickAgentEvents \"useCoin\" [coin,level,scene,storyId] ";
    struct Step {
        const char* what;
        bool diamonds;  // else coins
        int amount;
        // Holds either a DEC_DIAMOND_TYPE or a DEC_COIN_TYPE and is cast back according to the
        // diamonds flag. The reason decides the scene figure of the event, such as 3 for
        // DEC_DIAMOND_BUY_ITEM and 0 for DEC_DIAMOND_SCENERY.
        int reason;
        bool spent;
        // The balance is that of the currency the row spends; used counts diamonds alone, so it
        // goes 20, 30 and stays 30 when coins are spent.
        int balance, used;
        std::vector<std::string> events;
    } steps[] = {
        {"50 diamonds of 30", true, 50, DEC_DIAMOND_BUY_ITEM, false, 30, 0, {}},
        {"negative diamonds", true, -5, DEC_DIAMOND_BUY_ITEM, false, 30, 0, {}},
        {"20 diamonds of 30",
         true,
         20,
         DEC_DIAMOND_BUY_ITEM,
         true,
         10,
         20,
         {diamondEvent + "[20,0,3,4010101]"}},
        {"all that is left",
         true,
         10,
         DEC_DIAMOND_SCENERY,
         true,
         0,
         30,
         {diamondEvent + "[20,0,3,4010101]", diamondEvent + "[10,0,0,4010101]"}},
        {"one more diamond",
         true,
         1,
         DEC_DIAMOND_REVIVE,
         false,
         0,
         30,
         {diamondEvent + "[20,0,3,4010101]", diamondEvent + "[10,0,0,4010101]"}},
        {"101 coins of 100",
         false,
         101,
         DEC_COIN_UPGRADE_ROLE,
         false,
         100,
         30,
         {diamondEvent + "[20,0,3,4010101]", diamondEvent + "[10,0,0,4010101]"}},
        {"100 coins of 100",
         false,
         100,
         DEC_COIN_UPGRADE_ROLE,
         true,
         0,
         30,
         {diamondEvent + "[20,0,3,4010101]", diamondEvent + "[10,0,0,4010101]",
          coinEvent + "[100,0,2,4010101]"}},
    };
    int notified = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        const bool spent = s.diamonds ? box->decDiamond(s.amount, static_cast<DEC_DIAMOND_TYPE>(s.reason))
                                      : box->decCoin(s.amount, static_cast<DEC_COIN_TYPE>(s.reason));
        EXPECT_EQ(spent, s.spent);
        EXPECT_EQ(s.diamonds ? box->getDiamond() : box->getCoin(), s.balance);
        EXPECT_EQ(box->getUsedDiamond(), s.used);
        EXPECT_EQ(hostEvents(), s.events);
        if (s.spent)
            ++notified;
        // A success notifies once and a refusal not at all, so the sum over both counters equals
        // the number of successes so far.
        EXPECT_EQ(listener.diamond + listener.coin, notified);
    }
    SaveFile* file = saveAndReopen();
    EXPECT_EQ(file->getUintItem("UsedDiamond"), 30u);
    EXPECT_EQ(file->getUintItem("Diamond"), 0u);
}

TEST_F(BItemBoxTest, NegativeGrantsAreIgnoredAndZeroStillNotifies) {
    box->addCoin(-5, ADD_COIN_DEBUG);
    box->addDiamond(-5, ADD_DIAMOND_DEBUG);
    EXPECT_EQ(listener.coin + listener.diamond, 0);
    box->addCoin(0, ADD_COIN_DEBUG);
    box->addDiamond(0, ADD_DIAMOND_DEBUG);
    EXPECT_EQ(listener.coin, 1);
    EXPECT_EQ(listener.diamond, 1);
    // Purchased diamonds are a separate figure: recording 60 does not add to the balance that can
    // be spent.
    box->addPurchasedDiamond(60, "com.vostrelgame.kemtr.yb1");
    EXPECT_EQ(box->getPurchasedDiamond(), 60);
    EXPECT_EQ(box->getDiamond(), 0);
}

TEST_F(BItemBoxTest, ListenerRegisteredTwiceHearsTwiceUntilRemovedOnce) {
    Listener other;
    // Handlers are kept without a check for duplicates: two entries hear the grant twice, and one
    // removal takes out one entry, which brings the count from 2 to 3 on the next grant.
    box->addEventHandler(&other);
    box->addEventHandler(&other);
    box->addCoin(1, ADD_COIN_DEBUG);
    EXPECT_EQ(other.coin, 2);
    box->removeEventHandler(&other);
    box->addCoin(1, ADD_COIN_DEBUG);
    EXPECT_EQ(other.coin, 3);
    // other is a local object, so its last entry must be gone before the test returns; the box
    // lives until TearDown.
    box->removeEventHandler(&other);
    box->removeEventHandler(&other);  // no longer there: nothing
    box->addCoin(1, ADD_COIN_DEBUG);
    EXPECT_EQ(other.coin, 3);
    EXPECT_EQ(listener.coin, 3);
}

TEST_F(BItemBoxTest, RowsComeFromTheTableOfTheirKindAndStayCached) {
    struct Case {
        unsigned id;
        int type;
        const char* name;
        int diamondPrice;
    } cases[] = {
        {30001, 3, "Old key", 5},    {20001, 2, "Wooden sword", 0},        {40001, 4, "Trail bread", 1},
        {100001, 10, "Red chip", 2}, {110001, 11, "Traveller's pack", 20}, {39999, 0, "", 0},
    };
    for (const auto& c : cases) {
        const BItemDbInfo row = box->getItemDbInfo(c.id);
        EXPECT_EQ(row.id, c.id);
        EXPECT_EQ(row.type, c.type) << c.id;
        EXPECT_STREQ(row.name, c.name);
        EXPECT_EQ(row.diamondPrice, c.diamondPrice) << c.id;
    }
    PackageDbInfo pack;
    pack.id = 110001;
    ASSERT_TRUE(box->getPackageDbInfo(pack));
    EXPECT_EQ(pack.items[0], 90001);
    EXPECT_EQ(pack.counts[0], 1000);

    // New table contents: cached rows (the missing item's empty row too) stay; a missing food was not cached.
    package(tables() +
            "BEGIN;"
            "UPDATE item SET name = 'Renamed' WHERE id = 30001;"
            "INSERT INTO item (id, type, name) VALUES(39999, 3, 'Late');"
            "INSERT INTO bfood (id, type, name, effect_type) VALUES(40009, 4, 'Late bread', 2);"
            "COMMIT;");
    // Without this, the reader could go on using its earlier copy of the database, and the
    // unchanged names below would prove nothing about the box's own cache.
    Db3Reader::resetCopiedFlag();
    EXPECT_STREQ(box->getItemDbInfo(30001).name, "Old key");
    EXPECT_STREQ(box->getItemDbInfo(39999).name, "");
    BFoodDbInfo food;
    food.id = 40009;
    EXPECT_TRUE(box->getFoodDbInfo(food));
    EXPECT_EQ(food.effectType, 2);
}

TEST_F(BItemBoxTest, ListsByTypeAndKind) {
    box->addItem(30001, 1, true);
    box->addItem(70001, 2, true);
    box->addItem(10001, 1, true);
    box->addItem(30002, 1, true);
    box->addItem(39999, 1, true);  // no row: its type reads 0

    // The vectors start with an entry already in them to show who clears: getItemsByType and
    // getAllMonsterPieces append, while getAllItemIds replaces the contents.
    std::vector<unsigned> ids{7};
    box->getItemsByType(BITEM_TYPE_TASK, ids);
    EXPECT_EQ(ids, (std::vector<unsigned>{7, 30001, 30002}));
    box->getAllItemIds(ids);
    EXPECT_EQ(ids, (std::vector<unsigned>{30001, 70001, 10001, 30002, 39999}));
    std::vector<BItemBoxCellInfo> pieces(1);
    box->getAllMonsterPieces(pieces);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[1].id, 70001u);
    EXPECT_EQ(pieces[1].count, 2);

    box->setItemNotNew(30001);
    box->setItemNotNew(55555);
    EXPECT_FALSE(box->isItemNew(30001));
    EXPECT_TRUE(box->isItemNew(70001));
    box->setAllItemNotNew();
    EXPECT_FALSE(box->isItemNew(70001));
    EXPECT_FALSE(box->isItemNew(55555));
}

TEST_F(BItemBoxTest, SavedCellsLoadInTriplesAndATrailingPartIsIgnored) {
    BItemBox::deleteInstance();
    SaveFile* file = SaveFile::getInstance();
    // Four values make one full triple, 30001#2#1; the lone 10001 has no count or flag and is
    // dropped.
    file->setStringItem("BItemBox", "30001#2#1#10001");
    file->setUintItem("Coin", 40);
    file->setUintItem("PurchasedDiamond", 60);
    file->setUintItem("UsedDiamond", 15);
    file->writeMd5();
    box = BItemBox::createInstance();
    EXPECT_EQ(cellsText(box), "30001#2#1");
    EXPECT_EQ(box->getCoin(), 40);
    EXPECT_EQ(box->getPurchasedDiamond(), 60);
    EXPECT_EQ(box->getUsedDiamond(), 15);
}

}  // namespace
