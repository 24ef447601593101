/*
 * Follows a store purchase from its notification to the player's state and across process
 * restarts. A notified product is written to a kept file, granted once a slot is open and the
 * grant route accepts it, and marked by a receipt that goes into the slot with the grant; a later
 * handleCachedProduct() drops it when the slot's save is on disk. The first fixture replaces the
 * grant route with a recorder that can refuse, to check order, restarts and slots. The second uses
 * the game's own route and checks diamonds, coins, items, pets and the reports sent. Both delete
 * and remake the singletons to imitate a new process.
 */
#include "shop/IAPManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "BItemBox.h"
#include "HeroDataCenter.h"
#include "Pet.h"
#include "PetManager.h"
#include "game/PlayerTestSupport.h"
#include "game/RoleTestSupport.h"
#include "StoryManager.h"
#include "User.h"
#include "analytics/MobClickCpp.h"
#include "base/EventLog.h"
#include "direct/PrizeMissionManager.h"
#include "game/save/SaveTestSupport.h"
#include "save/SaveFile.h"

namespace {

using Ids = std::vector<std::string>;

const char* const kYb1 = "com.vostrelgame.kemtr.yb1";
const char* const kYb4 = "com.vostrelgame.kemtr.yb4";
const char* const kPackage = "package_activity";
const char* const kTwin = "com.vostrelgame.kemtr.xsjinshi";

// A writable folder, a grant route that records what reaches the player's state (and can be closed, as it is
// while no inventory exists), and process restarts that keep only what is on disk.
class IAPManagerTest : public savetest::SaveFixture {
protected:
    void SetUp() override {
        // A manager left by another suite would carry its kept purchases and folder into this test.
        IAPManager::deleteInstance();
        savetest::SaveFixture::SetUp();
        // The return value decides the purchase's fate: false leaves it waiting, true marks it as
        // granted. Only accepted products are recorded, in the order they arrive.
        IAPManager::setGrantHandler([this](const char* productId) {
            if (!inventoryOpen)
                return false;
            granted.push_back(productId);
            return true;
        });
    }

    void TearDown() override {
        IAPManager::deleteInstance();
        // The handler captures this fixture, so it must not stay installed after the fixture is
        // gone.
        IAPManager::setGrantHandler(nullptr);
        savetest::SaveFixture::TearDown();
    }

    static IAPManager* iap() { return IAPManager::sharedInstance(); }

    static Ids keptIds() {
        Ids ids;
        for (const auto& p : iap()->getKeptPurchases())
            ids.push_back(p.productId);
        return ids;
    }

    // Enters a slot the way the game does: the slot opens, the inventory exists, the first map change ends.
    SaveFile* enterGame(int slot = 0) {
        SaveFile* file = SaveFile::createInstance(slot);
        // The inventory has to open before handleCachedProduct() runs, or the handler would refuse
        // what was kept and it would go on waiting.
        inventoryOpen = true;
        iap()->handleCachedProduct();
        return file;
    }

    // The process ends at this moment: whatever is not on disk now is gone. Teardown may write more, so the
    // files are put back as they were.
    void crashAndRestart() {
        // Takes the bytes of each file before any manager is deleted. Afterwards, files that were
        // not there are removed and the others get their old content back, so what the deletions
        // wrote cannot reach the next process.
        std::map<std::string, std::string> disk;
        for (const auto& entry : std::filesystem::directory_iterator(root() + "/writable"))
            disk[entry.path().string()] = savetest::fileBytes(entry.path().string());
        IAPManager::deleteInstance();
        SaveFile::deleteInstance();
        for (const auto& entry : std::filesystem::directory_iterator(root() + "/writable"))
            if (!disk.count(entry.path().string()))
                std::filesystem::remove(entry.path());
        for (const auto& file : disk)
            savetest::writeBytes(file.first, file.second);
        // The next process starts without an inventory and with an empty record, so granted then
        // lists only what that process grants.
        inventoryOpen = false;
        granted.clear();
    }

    bool inventoryOpen = false;
    Ids granted;
};

TEST_F(IAPManagerTest, UnknownProductsAreLoggedAndIgnored) {
    SaveFile* file = enterGame();
    savetest::LogLines log;
    // Near misses count as unknown too: ids are compared whole and by case, so neither the
    // capitals nor the bare ending yb1 matches.
    for (const char* id : {"com.vostrelgame.kemtr.yb7", "", "COM.VOSTRELGAME.KEMTR.YB1", "yb1"})
        iap()->onProductPurchasedNotify(id);
    // Null goes separately because a braced list that mixes string literals with nullptr has no
    // single element type.
    iap()->onProductPurchasedNotify(nullptr);
    EXPECT_TRUE(granted.empty());
    EXPECT_TRUE(iap()->getKeptPurchases().empty());
    EXPECT_FALSE(file->getNeedSaveFlag());
    ASSERT_EQ(log.errors().size(), 5u);
    EXPECT_EQ(log.errors()[0], "onProductPurchasedNotify: unknown product com.vostrelgame.kemtr.yb7 ignored");
    EXPECT_EQ(log.errors()[4], "onProductPurchasedNotify: unknown product (null) ignored");
}

TEST_F(IAPManagerTest, ADiamondPackOrAGiftPackageIsGrantedAtOnceWhenTheGameIsReady) {
    SaveFile* file = enterGame();
    for (const char* id : {kYb4, kPackage, kTwin, "free_coin"}) {
        SCOPED_TRACE(id);
        // Purchases from earlier rounds are granted but not yet confirmed by a save. Clearing the
        // record each round shows that a new notification does not grant them again, and clearing
        // the save flag shows that this one requests a save itself.
        granted.clear();
        file->setNeedSaveFlag(false);
        iap()->onProductPurchasedNotify(id);
        EXPECT_EQ(granted, (Ids{id}));
        EXPECT_TRUE(file->getNeedSaveFlag());
    }
    EXPECT_TRUE(IAPManager::isGiftPackage(kPackage));
    EXPECT_FALSE(IAPManager::isGiftPackage(kYb4));
}

TEST_F(IAPManagerTest, PurchasesOnTheTitleScreenAreKeptInOrderAndGrantedOnceInTheGame) {
    iap()->onProductPurchasedNotify(kYb1);
    iap()->onProductPurchasedNotify(kPackage);  // a second one does not replace the first
    iap()->onProductPurchasedNotify(kYb1);      // nor does the same product bought again
    iap()->handleCachedProduct();               // still no game
    EXPECT_TRUE(granted.empty());
    EXPECT_EQ(keptIds(), (Ids{kYb1, kPackage, kYb1}));
    EXPECT_EQ(iap()->getWaitingCount(), 3);

    SaveFile* file = enterGame();
    EXPECT_EQ(granted, (Ids{kYb1, kPackage, kYb1}));
    EXPECT_TRUE(file->getNeedSaveFlag());
    // Waiting counts the purchases not granted yet; granted ones stay in the kept list until a
    // save holding them is on disk.
    EXPECT_EQ(iap()->getWaitingCount(), 0);

    // Later map changes grant nothing more.
    file->setNeedSaveFlag(false);
    iap()->handleCachedProduct();
    iap()->handleCachedProduct();
    EXPECT_EQ(granted.size(), 3u);
    EXPECT_FALSE(file->getNeedSaveFlag());
}

TEST_F(IAPManagerTest, WhileTheInventoryCannotTakeThemPurchasesWaitAndKeepTheirOrder) {
    // The slot is open here, but the handler still refuses, so an open slot alone is not enough to
    // grant.
    SaveFile* file = SaveFile::createInstance(0);
    iap()->onProductPurchasedNotify(kYb4);
    iap()->onProductPurchasedNotify(kYb1);
    iap()->handleCachedProduct();
    EXPECT_TRUE(granted.empty());
    EXPECT_FALSE(file->getNeedSaveFlag());
    EXPECT_EQ(iap()->getWaitingCount(), 2);

    // Opening the inventory grants nothing by itself; the next notification works through the
    // whole queue, oldest first.
    inventoryOpen = true;
    iap()->onProductPurchasedNotify(kPackage);  // the newest comes last, after the two that waited
    EXPECT_EQ(granted, (Ids{kYb4, kYb1, kPackage}));
}

TEST_F(IAPManagerTest, TheGamesOwnRouteKeepsEveryPurchaseUntilAnInventoryExists) {
    // Without a handler the manager falls back to the game's own route, which finds no inventory
    // here and so leaves the purchase waiting.
    IAPManager::setGrantHandler(nullptr);
    SaveFile* file = SaveFile::createInstance(0);
    iap()->onProductPurchasedNotify(kYb4);
    iap()->handleCachedProduct();
    EXPECT_EQ(iap()->getWaitingCount(), 1);
    EXPECT_FALSE(file->getNeedSaveFlag());
}

TEST_F(IAPManagerTest, KeptPurchasesSurviveARestartOfTheProcess) {
    iap()->onProductPurchasedNotify(kYb1);
    iap()->onProductPurchasedNotify(kYb4);
    crashAndRestart();
    EXPECT_EQ(keptIds(), (Ids{kYb1, kYb4}));
    // Bought in the second process, this one must be added behind the two read back from disk, not
    // written over them.
    iap()->onProductPurchasedNotify(kPackage);
    crashAndRestart();
    EXPECT_EQ(keptIds(), (Ids{kYb1, kYb4, kPackage}));

    enterGame();
    EXPECT_EQ(granted, (Ids{kYb1, kYb4, kPackage}));
    // Receipts stay apart across restarts, so a purchase is never mistaken for an earlier one.
    const auto& kept = iap()->getKeptPurchases();
    EXPECT_NE(kept[0].receipt, kept[1].receipt);
    EXPECT_NE(kept[1].receipt, kept[2].receipt);
}

TEST_F(IAPManagerTest, AGrantThatReachedTheSlotFileIsNotGrantedAgain) {
    iap()->onProductPurchasedNotify(kYb4);
    SaveFile* file = enterGame();
    ASSERT_EQ(granted, (Ids{kYb4}));
    // This save puts the grant and its receipt on disk together, which lets the next process tell
    // that the grant was not lost.
    ASSERT_TRUE(saveNow(file));

    // The process ends before the kept file heard that the save is on disk.
    crashAndRestart();
    ASSERT_EQ(iap()->getKeptPurchases().size(), 1u);
    // On entry the receipt found in the slot settles the matter: the purchase leaves the kept list
    // without a second grant.
    enterGame();
    EXPECT_TRUE(granted.empty());
    EXPECT_TRUE(iap()->getKeptPurchases().empty());
    // The slot lets go of the receipt of a purchase that is done, at its next save.
    ASSERT_TRUE(saveNow(SaveFile::getInstance()));
    EXPECT_EQ(SaveFile::getInstance()->getStringItem(IAPManager::kReceiptsKey), "");
}

TEST_F(IAPManagerTest, AGrantLostWithUnsavedStateIsGrantedAgainInItsSlot) {
    SaveFile* file = enterGame();
    ASSERT_TRUE(saveNow(file));  // the slot has been saved before
    iap()->onProductPurchasedNotify(kYb1);
    iap()->onProductPurchasedNotify(kPackage);
    ASSERT_EQ(granted, (Ids{kYb1, kPackage}));

    // The process ends before the requested save was collected: the grants were only in memory.
    crashAndRestart();
    enterGame();
    // The crash emptied the record, so these two entries are second grants. They are right because
    // the slot on disk holds neither the goods nor the receipts of the first.
    EXPECT_EQ(granted, (Ids{kYb1, kPackage}));
    ASSERT_TRUE(saveNow(SaveFile::getInstance()));
    granted.clear();
    // With the save on disk this call has only to confirm, so it empties the kept list and grants
    // nothing.
    iap()->handleCachedProduct();
    EXPECT_TRUE(granted.empty());
    EXPECT_TRUE(iap()->getKeptPurchases().empty());
}

TEST_F(IAPManagerTest, APurchaseGrantedIntoOneSlotIsNeverGrantedIntoAnother) {
    iap()->onProductPurchasedNotify(kYb4);
    enterGame(0);
    ASSERT_EQ(granted, (Ids{kYb4}));

    // Back to the title before the save, then into slot 1.
    crashAndRestart();
    // Slot 1 cannot tell whether slot 0 saved the grant, so the purchase is neither granted nor
    // dropped here; it stays bound to slot 0 until that slot is entered again.
    enterGame(1);
    EXPECT_TRUE(granted.empty());
    ASSERT_EQ(iap()->getKeptPurchases().size(), 1u);
    EXPECT_EQ(iap()->getKeptPurchases()[0].grantedSlot, 0);

    // Slot 0 never saved it, so it is granted there, once.
    crashAndRestart();
    enterGame(0);
    EXPECT_EQ(granted, (Ids{kYb4}));
}

TEST_F(IAPManagerTest, ConfirmedPurchasesLeaveTheKeptFile) {
    iap()->onProductPurchasedNotify(kYb1);
    SaveFile* file = enterGame();
    iap()->handleCachedProduct();  // the save has not reached the disk yet
    EXPECT_EQ(iap()->getKeptPurchases().size(), 1u);
    ASSERT_TRUE(saveNow(file));
    iap()->handleCachedProduct();
    EXPECT_TRUE(iap()->getKeptPurchases().empty());

    // The restart shows that the removal was written to the kept file too and did not happen only
    // in memory.
    crashAndRestart();
    EXPECT_TRUE(iap()->getKeptPurchases().empty());
}

TEST_F(IAPManagerTest, ABrokenKeptFileKeepsItsReadableLines) {
    // The path is available without a manager, so the file can be laid out first; keptIds() then
    // makes the manager, which reads it. A purchase line holds a receipt, the slot it was granted
    // into, with -1 for none, and the product id.
    const std::string path = IAPManager::getKeptFilePath();
    savetest::writeBytes(path,
                         "next 9\n"
                         "100-7 -1 com.vostrelgame.kemtr.yb2\n"
                         "garbage\n"
                         "100-8 -1 com.example.unknown\n"
                         "100-9 0\n"
                         "\n"
                         "100-10 -1 package_promotion\n");
    // A temporary file that a crash left half-written is not read.
    savetest::writeBytes(path + ".tmp", "next 1\n1 -1 com.vostrelgame.kemtr.yb6\n");
    savetest::LogLines log;
    EXPECT_EQ(keptIds(), (Ids{"com.vostrelgame.kemtr.yb2", "package_promotion"}));
    // The three are the garbage line, the unknown product and the line without a product; the
    // blank line is passed over silently.
    EXPECT_EQ(log.errors().size(), 3u);

    // This purchase rewrites the kept file, and no temporary may be left over. The two older
    // entries must survive the rewrite, which the restart then checks.
    iap()->onProductPurchasedNotify(kYb1);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    crashAndRestart();
    EXPECT_EQ(keptIds(), (Ids{"com.vostrelgame.kemtr.yb2", "package_promotion", kYb1}));
}

TEST_F(IAPManagerTest, AnUnwritableKeptFileIsLoggedAndThePurchaseStillGranted) {
    // A directory of that name stops a file from being opened for writing there, so each attempt
    // to write the kept file fails.
    std::filesystem::create_directories(IAPManager::getKeptFilePath() +
                                        ".tmp");  // the temporary cannot be made
    SaveFile* file = enterGame();
    savetest::LogLines log;
    // With slot and inventory ready the grant goes ahead anyway: a failed write costs the
    // protection against a crash, not the purchase.
    iap()->onProductPurchasedNotify(kYb4);
    EXPECT_EQ(granted, (Ids{kYb4}));
    EXPECT_TRUE(file->getNeedSaveFlag());
    EXPECT_FALSE(log.errors().empty());
}

// --- the game's own route: purchases reach the inventory, the pet model and the player account

constexpr int kHeroLevel = 12;
constexpr int kStoryId = 4010101;
const char* const kEventSignature = "(Ljava/lang/String;[Ljava/lang/String;[Ljava/lang/String;)V";

// Besides the role tables that the hero and the pets need, this supplies a default story whose id
// equals kStoryId, the value the um_pay event is expected to carry.
std::string grantTables() {
    std::string sql = roletest::roleExpTable() + roletest::battleRoleSchema() + roletest::roleSchema() +
                      roletest::skillSchema() + roletest::role(101, "Hero") +
                      roletest::battleRole(101, "1", 1, 1, 1, 1, 1);
    sql +=
        "CREATE TABLE fame(id INTEGER, fame_name TEXT, fame_count INTEGER);"
        "CREATE TABLE game_config(key TEXT, value TEXT);"
        "INSERT INTO game_config VALUES('DefaultStoryId', '4010101');"
        "CREATE TABLE story(id INTEGER, next_id INTEGER);"
        "INSERT INTO story VALUES(4010101, 4010102), (4010102, 0);";
    return roletest::batch(sql);
}

// The "pay" report and the "um_pay" event, as the analytics library and the host see them.
std::string payCall(int amount) {
    return "pay cash=" + std::to_string(amount) + " source=21 coin=" + std::to_string(amount);
}

// Names and values travel as two parallel lists, so their order has to match. The defaults
// describe the hero and story that enterGame() sets up.
std::string umPayEvent(const char* productId, int money, int level = kHeroLevel, int storyId = kStoryId) {
    return "MobclickAgentEvents \"um_pay\" [level,storyId,um_pay_iap,um_pay_money,um_pay_type] [" +
           std::to_string(level) + "," + std::to_string(storyId) + "," + productId + "," +
           std::to_string(money) + ",iap]";
}

// The cells as the inventory saves them: id#count#new, in cell order.
std::string cellsText(const BItemBox* box) {
    std::vector<unsigned> values;
    for (const auto& c : box->getCells()) {
        values.push_back(c.id);
        values.push_back(static_cast<unsigned>(c.count));
        values.push_back(c.isNew ? 1 : 0);
    }
    return SaveFile::combineUintValues(values);
}

std::vector<unsigned> petIds() {
    std::vector<unsigned> ids;
    const PetManager* pets = PetManager::getInstance();
    // Without a pet manager the loop does not run and the list is empty, so this can be called
    // before the pet model exists.
    for (int i = 0; pets && i < pets->getMypetCount(); ++i)
        ids.push_back(pets->getPetByIndex(i)->getRoleInfo().getId());
    return ids;
}

// What the game scene has made when the first map change ends.
struct GameParts {
    bool pets = true;
    // Decides whether the um_pay event finds a level and a story id to report.
    bool heroAndStory = true;
};

// No grant handler is installed here, so purchases take the game's own route into real managers.
// Each test enters slot 0 through enterGame(), which can leave out parts to show what a grant has
// to wait for.
class IAPManagerGrantTest : public playertest::PlayerFixture {
protected:
    void SetUp() override {
        IAPManager::deleteInstance();
        playertest::PlayerFixture::SetUp();
        package(grantTables());
        roletest::createRoleTables();
        // Declares the host method that um_pay goes through, so that the calls can be read back
        // from hostEvents().
        defineVoid("MobclickAgentEvents", kEventSignature);
    }

    void TearDown() override {
        // The game's objects go first, while the role tables they work with still exist.
        leaveGame();
        IAPManager::deleteInstance();
        PrizeMissionManager::deleteInstance();
        roletest::deleteRoleTables();
        playertest::PlayerFixture::TearDown();
    }

    static IAPManager* iap() { return IAPManager::sharedInstance(); }

    // Enters slot 0 the way the game scene's load does, then ends the first map change.
    BItemBox* enterGame(GameParts parts = GameParts()) {
        // A slot that a test has already opened is used again, so a SaveFile pointer taken before
        // this call remains valid.
        if (!SaveFile::getInstance())
            openSlot();
        User::createInstance();
        if (parts.pets)
            PetManager::createInstance();
        if (parts.heroAndStory) {
            StoryManager::createInstance();
            HeroDataCenter::createInstance()->getRoleInfo().setExp(roletest::levelStart(kHeroLevel));
        }
        // The inventory comes after the pets, the hero and the story, because
        // handleCachedProduct() grants as soon as it can and the grant uses whatever exists by
        // then.
        BItemBox* box = BItemBox::createInstance();
        iap()->handleCachedProduct();
        return box;
    }

    static void leaveGame() {
        BItemBox::deleteInstance();
        HeroDataCenter::deleteInstance();
        StoryManager::deleteInstance();
        PetManager::deleteInstance();
        User::deleteInstance();
    }

    // A new process on a new device: no slot, no kept purchase, nothing reported yet.
    void startAfresh() {
        leaveGame();
        IAPManager::deleteInstance();
        SaveFile::deleteInstance();
        // The backup goes along with the slot file, so that no earlier round can come back through
        // it. Removing a file that does not exist is no error.
        for (const std::string& path :
             {IAPManager::getKeptFilePath(), SaveFile::getSlotFilePath(0), SaveFile::getBackupFilePath(0)})
            std::filesystem::remove(path);
        clearReports();
    }

    // Collects the save and waits until the slot file holds it.
    static void saveNow() {
        // Raising the flag only requests a save; update() collects it and waitForIdle() waits for
        // the write. The assertion ends only this helper, so a failed save is reported but the
        // calling test runs on.
        SaveFile* file = SaveFile::getInstance();
        file->setNeedSaveFlag(true);
        file->update(1.0f / 60);
        ASSERT_TRUE(file->waitForIdle());
    }

    static void clearReports() {
        umeng::MobClickCpp::clearRecordedCalls();
        ox::EventLog::clear();
    }

    static std::vector<std::string> payCalls() {
        std::vector<std::string> calls;
        // Matches the first four characters, space included, so other recorded analytics calls are
        // left out.
        for (const std::string& call : umeng::MobClickCpp::recordedCalls())
            if (call.compare(0, 4, "pay ") == 0)
                calls.push_back(call);
        return calls;
    }

    static std::vector<std::string> umPayEvents() {
        std::vector<std::string> events;
        for (const std::string& text : hostEvents())
            if (text.find("\"um_pay\"") != std::string::npos)
                events.push_back(text);
        return events;
    }
};

TEST_F(IAPManagerGrantTest, ADiamondPackGrantsItsBonusButCountsOnlyItsDiamondsAsPurchased) {
    // The bonus is the gap between the first two numbers: yb4 gives 380 diamonds, 300 of them
    // counted as purchased, for 30 paid, so 80 are bonus. In all three rows the purchased part is
    // ten times the price.
    struct Case {
        const char* productId;
        int granted, purchased, paid;
    } cases[] = {
        {"com.vostrelgame.kemtr.yb1", 20, 20, 2},
        {"com.vostrelgame.kemtr.yb4", 380, 300, 30},
        {"com.vostrelgame.kemtr.yb6", 1100, 800, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.productId);
        startAfresh();
        BItemBox* box = enterGame();
        iap()->onProductPurchasedNotify(c.productId);
        EXPECT_EQ(box->getDiamond(), c.granted);
        EXPECT_EQ(box->getPurchasedDiamond(), c.purchased);
        EXPECT_EQ(box->getCoin(), 0);
        EXPECT_TRUE(box->getCells().empty());
        EXPECT_EQ(payCalls(), (Ids{payCall(c.paid)}));
        EXPECT_EQ(umPayEvents(), (Ids{umPayEvent(c.productId, c.paid)}));
        EXPECT_TRUE(SaveFile::getInstance()->getNeedSaveFlag());
        // Diamond packs are not entered in the account's list of gift packages.
        EXPECT_TRUE(User::getInstance()->getPurchasedGiftPackages().empty());
    }
}

TEST_F(IAPManagerGrantTest, AGiftPackageGrantsEachKindOfContentAndReportsItsPrice) {
    // Cells are written as cellsText() gives them, and the last number is the reported price. The
    // thirteen slots of package_tuhao are diamonds, coins, nine cells and two pets.
    struct Case {
        const char* what;
        const char* productId;
        int diamonds, coins;
        const char* cells;
        std::vector<unsigned> pets;
        int paid;
    } cases[] = {
        {"the activity bundle: diamonds also counted as purchased, coins, eight items and a pet",
         "package_activity",
         799,
         790000,
         "100005#1#1#100010#1#1#100015#1#1#100020#1#1#100022#1#1#100027#1#1#60012#1#1#19001#500#1",
         {46006},
         68},
        {"the promotion bundle",
         "package_promotion",
         66,
         66666,
         "100003#1#1#100008#1#1#100013#1#1#100018#1#1",
         {42001},
         6},
        {"all thirteen slots filled, two pets",
         "package_tuhao",
         1199,
         1199000,
         "100005#2#1#100010#2#1#100015#2#1#100020#2#1#100023#1#1#100028#1#1#60013#1#1#60015#1#1#19001#899#1",
         {46009, 46003},
         98},
        {"coins only, free", "free_coin", 0, 5000, "", {}, 0},
        {"a limited-time diamond package", "com.vostrelgame.kemtr.yuanbao", 988, 0, "", {}, 60},
        {"a discounted twin with a pet", "com.vostrelgame.kemtr.xsxuanwu", 0, 0, "40009#50#1", {46016}, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startAfresh();
        BItemBox* box = enterGame();
        iap()->onProductPurchasedNotify(c.productId);
        EXPECT_EQ(box->getDiamond(), c.diamonds);
        // Unlike a diamond pack, a package counts all its diamonds as purchased.
        EXPECT_EQ(box->getPurchasedDiamond(), c.diamonds);
        EXPECT_EQ(box->getCoin(), c.coins);
        EXPECT_EQ(cellsText(box), c.cells);
        EXPECT_EQ(petIds(), c.pets);
        // Both reports are sent for the free package as well, with an amount of 0.
        EXPECT_EQ(payCalls(), (Ids{payCall(c.paid)}));
        EXPECT_EQ(umPayEvents(), (Ids{umPayEvent(c.productId, c.paid)}));
        EXPECT_EQ(User::getInstance()->getPurchasedGiftPackages(), (Ids{c.productId}));
        EXPECT_TRUE(SaveFile::getInstance()->getNeedSaveFlag());
    }
}

TEST_F(IAPManagerGrantTest, APackageBoughtTwiceIsGrantedTwiceAndRecordedOnce) {
    BItemBox* box = enterGame();
    iap()->onProductPurchasedNotify("package_promotion");
    iap()->onProductPurchasedNotify("package_promotion");
    // Twice 66 diamonds, and below twice 66666 coins: the second purchase is granted in full. The
    // pet arrives twice as well, while the account lists the product once.
    EXPECT_EQ(box->getDiamond(), 132);
    EXPECT_EQ(box->getPurchasedDiamond(), 132);
    EXPECT_EQ(box->getCoin(), 133332);
    EXPECT_EQ(box->getItemCount(100003), 2);
    EXPECT_EQ(petIds(), (std::vector<unsigned>{42001, 42001}));
    EXPECT_EQ(payCalls().size(), 2u);
    EXPECT_EQ(User::getInstance()->getPurchasedGiftPackages(), (Ids{"package_promotion"}));
}

TEST_F(IAPManagerGrantTest, APurchaseOnTheTitleScreenWaitsForTheInventoryAndIsGrantedOnce) {
    iap()->onProductPurchasedNotify(kYb4);
    EXPECT_EQ(iap()->getWaitingCount(), 1);

    // The slot is open but the game scene has not made the inventory yet.
    SaveFile* file = openSlot();
    iap()->handleCachedProduct();
    EXPECT_EQ(iap()->getWaitingCount(), 1);
    EXPECT_FALSE(file->getNeedSaveFlag());
    EXPECT_TRUE(payCalls().empty());
    EXPECT_TRUE(umPayEvents().empty());

    // enterGame() keeps the slot opened above, so file still points to the slot in which the grant
    // requests its save.
    BItemBox* box = enterGame();
    EXPECT_EQ(box->getDiamond(), 380);
    EXPECT_EQ(box->getPurchasedDiamond(), 300);
    EXPECT_EQ(payCalls(), (Ids{payCall(30)}));
    EXPECT_TRUE(file->getNeedSaveFlag());

    // The next map changes grant nothing more.
    iap()->handleCachedProduct();
    iap()->handleCachedProduct();
    EXPECT_EQ(box->getDiamond(), 380);
    EXPECT_EQ(payCalls().size(), 1u);
}

TEST_F(IAPManagerGrantTest, AfterARestartTheSlotHoldsTheGrantExactlyOnce) {
    // Both ways must end at 380. In the first the diamonds come back with the slot and the receipt
    // prevents a second grant, which would make 760; in the second the kept purchase is granted
    // anew.
    for (const bool saved : {true, false}) {
        SCOPED_TRACE(saved ? "the save reached the disk" : "the process ended before the save");
        startAfresh();
        BItemBox* box = enterGame();
        iap()->onProductPurchasedNotify(kYb4);
        ASSERT_EQ(box->getDiamond(), 380);
        if (saved)
            saveNow();

        // Only the files survive: the kept purchase and the slot.
        leaveGame();
        IAPManager::deleteInstance();
        SaveFile::deleteInstance();
        box = enterGame();
        EXPECT_EQ(box->getDiamond(), 380);
        EXPECT_EQ(box->getPurchasedDiamond(), 300);
        // Only after this save may handleCachedProduct() drop the purchase, whichever way the
        // diamonds came back.
        saveNow();
        iap()->handleCachedProduct();
        EXPECT_TRUE(iap()->getKeptPurchases().empty());
        EXPECT_EQ(box->getDiamond(), 380);
    }
}

TEST_F(IAPManagerGrantTest, IdsOfNeitherTableGrantAndReportNothing) {
    BItemBox* box = enterGame();
    for (const char* id : {"com.vostrelgame.kemtr.yb7", "", "package_unknown"})
        iap()->onProductPurchasedNotify(id);
    // Each grant reads only its own table.
    iap()->NotifyIapShop("package_activity");
    // A diamond pack's id means nothing to the package grant, just as a package's id means nothing
    // to NotifyIapShop() above.
    iap()->onGiftPackagePurchasedNotify(kYb4);
    EXPECT_EQ(box->getDiamond(), 0);
    EXPECT_EQ(box->getPurchasedDiamond(), 0);
    EXPECT_EQ(box->getCoin(), 0);
    EXPECT_TRUE(box->getCells().empty());
    EXPECT_TRUE(petIds().empty());
    EXPECT_TRUE(payCalls().empty());
    EXPECT_TRUE(umPayEvents().empty());
    EXPECT_TRUE(User::getInstance()->getPurchasedGiftPackages().empty());
    EXPECT_TRUE(iap()->getKeptPurchases().empty());
    EXPECT_FALSE(SaveFile::getInstance()->getNeedSaveFlag());
}

TEST_F(IAPManagerGrantTest, WithoutHeroAndStoryTheReportCarriesZeros) {
    // Pets exist, hero and story do not. The grant does not wait for them; the event simply
    // carries level 0 and story 0.
    BItemBox* box = enterGame({true, false});
    iap()->onProductPurchasedNotify(kYb1);
    EXPECT_EQ(box->getDiamond(), 20);
    EXPECT_EQ(umPayEvents(), (Ids{umPayEvent(kYb1, 2, 0, 0)}));
}

TEST_F(IAPManagerGrantTest, APackageWithPetsWaitsForThePetModel) {
    BItemBox* box = enterGame({false, true});
    iap()->onProductPurchasedNotify("package_promotion");
    iap()->onProductPurchasedNotify("com.vostrelgame.kemtr.yuanbao");  // no pet: waits behind the first
    // The inventory could already take the bundle's diamonds, but nothing is handed out until the
    // pet can be too, so a package is never half granted.
    EXPECT_EQ(box->getDiamond(), 0);
    EXPECT_EQ(iap()->getWaitingCount(), 2);
    EXPECT_TRUE(payCalls().empty());

    PetManager::createInstance();
    iap()->handleCachedProduct();
    EXPECT_EQ(box->getDiamond(), 66 + 988);
    EXPECT_EQ(petIds(), (std::vector<unsigned>{42001}));
    // The reports follow the order of purchase, the bundle for 6 before the diamond package for
    // 60, although the second could have been granted earlier.
    EXPECT_EQ(payCalls(), (Ids{payCall(6), payCall(60)}));
}

}  // namespace
