#include "shop/IAPManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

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
        savetest::SaveFixture::SetUp();
        IAPManager::setGrantHandler([this](const char* productId) {
            if (!inventoryOpen)
                return false;
            granted.push_back(productId);
            return true;
        });
    }

    void TearDown() override {
        IAPManager::deleteInstance();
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
        inventoryOpen = true;
        iap()->handleCachedProduct();
        return file;
    }

    // The process ends at this moment: whatever is not on disk now is gone. Teardown may write more, so the
    // files are put back as they were.
    void crashAndRestart() {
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
        inventoryOpen = false;
        granted.clear();
    }

    bool inventoryOpen = false;
    Ids granted;
};

TEST_F(IAPManagerTest, UnknownProductsAreLoggedAndIgnored) {
    SaveFile* file = enterGame();
    savetest::LogLines log;
    for (const char* id : {"com.vostrelgame.kemtr.yb7", "", "COM.VOSTRELGAME.KEMTR.YB1", "yb1"})
        iap()->onProductPurchasedNotify(id);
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
    EXPECT_EQ(iap()->getWaitingCount(), 0);

    // Later map changes grant nothing more.
    file->setNeedSaveFlag(false);
    iap()->handleCachedProduct();
    iap()->handleCachedProduct();
    EXPECT_EQ(granted.size(), 3u);
    EXPECT_FALSE(file->getNeedSaveFlag());
}

TEST_F(IAPManagerTest, WhileTheInventoryCannotTakeThemPurchasesWaitAndKeepTheirOrder) {
    SaveFile* file = SaveFile::createInstance(0);
    iap()->onProductPurchasedNotify(kYb4);
    iap()->onProductPurchasedNotify(kYb1);
    iap()->handleCachedProduct();
    EXPECT_TRUE(granted.empty());
    EXPECT_FALSE(file->getNeedSaveFlag());
    EXPECT_EQ(iap()->getWaitingCount(), 2);

    inventoryOpen = true;
    iap()->onProductPurchasedNotify(kPackage);  // the newest comes last, after the two that waited
    EXPECT_EQ(granted, (Ids{kYb4, kYb1, kPackage}));
}

TEST_F(IAPManagerTest, TheGamesOwnRouteKeepsEveryPurchaseUntilAnInventoryExists) {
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
    ASSERT_TRUE(saveNow(file));

    // The process ends before the kept file heard that the save is on disk.
    crashAndRestart();
    ASSERT_EQ(iap()->getKeptPurchases().size(), 1u);
    enterGame();
    EXPECT_TRUE(granted.empty());
    EXPECT_TRUE(iap()->getKeptPurchases().empty());
    // The slot lets go of the receipt of a purchase that is done.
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
    EXPECT_EQ(granted, (Ids{kYb1, kPackage}));
    ASSERT_TRUE(saveNow(SaveFile::getInstance()));
    granted.clear();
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

    crashAndRestart();
    EXPECT_TRUE(iap()->getKeptPurchases().empty());
}

TEST_F(IAPManagerTest, ABrokenKeptFileKeepsItsReadableLines) {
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
    EXPECT_EQ(log.errors().size(), 3u);

    iap()->onProductPurchasedNotify(kYb1);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    crashAndRestart();
    EXPECT_EQ(keptIds(), (Ids{"com.vostrelgame.kemtr.yb2", "package_promotion", kYb1}));
}

TEST_F(IAPManagerTest, AnUnwritableKeptFileIsLoggedAndThePurchaseStillGranted) {
    std::filesystem::create_directories(IAPManager::getKeptFilePath() +
                                        ".tmp");  // the temporary cannot be made
    SaveFile* file = enterGame();
    savetest::LogLines log;
    iap()->onProductPurchasedNotify(kYb4);
    EXPECT_EQ(granted, (Ids{kYb4}));
    EXPECT_TRUE(file->getNeedSaveFlag());
    EXPECT_FALSE(log.errors().empty());
}

}  // namespace
