/*
 * Drives the gift package manager through its limited-time sale: a list of package ids 5 to 9, an
 * index into it, and a start time from which a three-hour window is counted. The fixture supplies
 * the story and lock tables, and packages() makes the manager on first use, so what it loads
 * depends on the slot and tables present at that moment. Tests then move the clocks, set switches
 * or report purchases, and read back the index, the package on offer and the countdown. Deleting
 * the manager and asking for it again stands for a reload from the slot.
 */
#include "shop/GiftPackageManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BItemBox.h"
#include "direct/PrizeMissionManager.h"
#include "game/RewardTestSupport.h"
#include "save/SaveFile.h"
#include "shop/GiftPackageEvent.h"
#include "shop/IAPManager.h"

namespace {

using Ids = std::vector<unsigned>;

constexpr unsigned kHour = 3600;

class RecordingShop final : public GiftPackageEvent {
public:
    void onGiftPackageUpdate() override { ++updates; }
    void onGiftPackageUpdatePerHour() override { ++hours; }
    int updates = 0;
    int hours = 0;
};

class GiftPackageManagerTest : public rewardtest::RewardFixture {
protected:
    void SetUp() override {
        rewardtest::RewardFixture::SetUp();
        // GiftPacket stands in the first list, so the sale is open from the start; the lock test
        // passes it in the second list instead and has to unlock it.
        startGame(rewardtest::storyAndLocksSql({"GiftPacket"}, {}));
    }
    void TearDown() override {
        // These singletons outlive a test, so they go before the base fixture takes down what they
        // were built on; a manager left behind would carry its index and start time into the next
        // test.
        GiftPackageManager::deleteInstance();
        IAPManager::deleteInstance();
        BItemBox::deleteInstance();
        PrizeMissionManager::deleteInstance();
        rewardtest::RewardFixture::TearDown();
    }

    static GiftPackageManager* packages() { return GiftPackageManager::createInstance(); }

    // Reduces the rows to their ids in list order, so one comparison checks both which rows appear
    // and where. packages() returns the instance the test already holds, so changes made through
    // that pointer show here.
    static Ids timedList() {
        std::vector<GiftPackageDbInfo> rows;
        packages()->getXianDingPackageDbInfo(rows);
        Ids ids;
        for (const GiftPackageDbInfo& row : rows)
            ids.push_back(row.id);
        return ids;
    }

    unsigned now() const { return user->getCurrentTime(); }
};

TEST_F(GiftPackageManagerTest, AFreshSlotRotatesTheFiveLimitedTimePackages) {
    GiftPackageManager* rotation = packages();
    EXPECT_EQ(rotation->getGifts(), (Ids{5, 6, 7, 8, 9}));
    EXPECT_EQ(rotation->getCurBuyIndex(), 0);
    EXPECT_EQ(rotation->getCurPackageType(), 5u);
    EXPECT_EQ(rotation->getTimeCountDown(), 0u);  // no start time yet
    EXPECT_EQ(rotation->getXianDingPackageCount(), 6);
    std::vector<GiftPackageDbInfo> twins;
    rotation->getXianShiPackageDbInfo(twins);
    ASSERT_EQ(twins.size(), 5u);
    EXPECT_EQ(twins.front().id, 10u);

    // The shop starts the clock the first time it shows the sale.
    const unsigned start = now();
    rotation->setLastBuyTime(start);
    // The window is 3 * 3600 = 10800 seconds and repeats every 24 hours from the start time. At 26
    // hours, 2 hours of the second window are gone and 3600 seconds remain; at 48 hours and 5
    // seconds, 10795 remain. Once the first window has run out, the reported index stays one ahead
    // of the stored one, however many days pass.
    struct Case {
        unsigned elapsed;
        int index;
        unsigned package;
        unsigned countDown;
    };
    const Case cases[] = {
        {0, 0, 5, 10800},
        {3 * kHour - 1, 0, 5, 1},
        {3 * kHour, 1, 6, 0},  // the stored index is still 0
        {20 * kHour, 1, 6, 0},
        {24 * kHour, 1, 6, 10800},  // the same hour a day later opens the next window
        {26 * kHour, 1, 6, 3600},
        {27 * kHour, 1, 6, 0},
        {48 * kHour + 5, 1, 6, 10795},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        clock->setWallSeconds(start + c.elapsed);
        // Wall time and uptime move by the same amount, so the two clocks agree on how much time
        // has passed.
        clock->setUptimeMillis(5000000 + static_cast<int64_t>(c.elapsed) * 1000);
        EXPECT_EQ(rotation->getCurBuyIndex(), c.index);
        EXPECT_EQ(rotation->getCurPackageType(), c.package);
        EXPECT_EQ(rotation->getTimeCountDown(), c.countDown);
        EXPECT_EQ(rotation->getLastBuyIndex(), 0);
    }
}

TEST_F(GiftPackageManagerTest, TheLastPositionNeverAdvancesByTime) {
    GiftPackageManager* rotation = packages();
    // Four steps take the stored index from 0 to 4, the last of the five ids, which is package 9.
    for (int i = 0; i < 4; ++i)
        rotation->addLastBuyIndex();
    rotation->setLastBuyTime(now());
    // Five hours outlast the three-hour window, which at an earlier position would move the
    // reported index on by one.
    wait(5 * kHour);
    EXPECT_EQ(rotation->getCurBuyIndex(), 4);
    EXPECT_EQ(rotation->getCurPackageType(), 9u);
    rotation->addLastBuyIndex();  // after the last comes the first
    EXPECT_EQ(rotation->getLastBuyIndex(), 0);
}

TEST_F(GiftPackageManagerTest, TheSaleCountsDownOnlyWhenItsConditionsHold) {
    GiftPackageManager* rotation = packages();
    rotation->setLastBuyTime(now());
    EXPECT_EQ(rotation->getTimeCountDown(), 10800u);
    setSwitch("review", true);
    EXPECT_EQ(rotation->getTimeCountDown(), 0u);
    setSwitch("review", false);
    // A device clock set back before the start time counts as the start, not as years later.
    rotation->setLastBuyTime(now() + 600);
    EXPECT_EQ(rotation->getTimeCountDown(), 10800u);
    EXPECT_EQ(rotation->getCurPackageType(), 5u);

    // Emptying the list takes away the package on offer: the type reads 0 and the countdown stops,
    // although the start time is still set.
    for (unsigned id : {5u, 6u, 7u, 8u, 9u})
        rotation->removeGift(static_cast<GIFT_PACKAGE_TYPE>(id));
    EXPECT_TRUE(rotation->getGifts().empty());
    EXPECT_EQ(rotation->getCurPackageType(), 0u);
    EXPECT_EQ(rotation->getTimeCountDown(), 0u);
    // Advancing must also cope with an empty list, where there is no position to wrap around to.
    rotation->addLastBuyIndex();
    EXPECT_EQ(rotation->getCurPackageType(), 0u);
    std::vector<GiftPackageDbInfo> rows;
    rotation->getXianDingPackageDbInfo(rows);
    EXPECT_EQ(rows.size(), 5u);  // packages 5 to 9, no sale entry
}

TEST_F(GiftPackageManagerTest, TheSaleWaitsForTheGiftPacketLock) {
    // Both managers were made in SetUp from the unlocked tables, so they are deleted before the
    // locked variant is packaged and made again afterwards.
    LockUiManager::deleteInstance();
    StoryManager::deleteInstance();
    package(rewardtest::storyAndLocksSql({}, {"GiftPacket"}));
    Db3Reader::resetCopiedFlag();
    StoryManager::createInstance();
    LockUiManager::createInstance();
    GiftPackageManager* rotation = packages();
    rotation->setLastBuyTime(now());
    EXPECT_EQ(rotation->getTimeCountDown(), 0u);
    unlockStory();
    // No time has passed since the start was set, so unlocking reveals the whole window.
    EXPECT_EQ(rotation->getTimeCountDown(), 10800u);
}

TEST_F(GiftPackageManagerTest, TheTimedListShowsFreeCoinsAndTheSaleEntryWhileTheyApply) {
    knowInternetTime(playertest::localTime(2024, 3, 15, 10, 30));
    GiftPackageManager* rotation = packages();
    struct Case {
        const char* what;
        bool videoSwitch;
        bool freeCoinTaken;
        bool inWindow;
        Ids list;
    };
    const Case cases[] = {
        {"free coins and the sale", true, false, true, {4, 0, 5, 6, 7, 8, 9}},
        {"free coins taken", true, true, true, {0, 5, 6, 7, 8, 9}},
        {"no video ads", false, false, true, {0, 5, 6, 7, 8, 9}},
        {"outside the window", true, false, false, {4, 5, 6, 7, 8, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setSwitch("VideoAdSwitch", c.videoSwitch);
        if (c.freeCoinTaken)
            rotation->doFreeCoin();
        // Four hours back lies beyond the three-hour window and well before the next one a day
        // later, so the sale entry, id 0, drops out of the list.
        rotation->setLastBuyTime(c.inWindow ? now() : now() - 4 * kHour);
        EXPECT_EQ(timedList(), c.list);
        EXPECT_EQ(rotation->canFreeCoinDo(), c.videoSwitch && !c.freeCoinTaken);
        // A new manager forgets the free coins taken in this round, since nothing was saved;
        // otherwise they would stay taken in the next case.
        GiftPackageManager::deleteInstance();
        rotation = packages();
    }
    std::vector<GiftPackageDbInfo> rows;
    rotation->setLastBuyTime(now());
    rotation->getXianDingPackageDbInfo(rows);
    // The last case left the video switch on, so the free coins fill row 0 and the sale entry
    // comes second.
    ASSERT_EQ(rows[1].id, 0u);
    EXPECT_STREQ(rows[1].productId, "discount_entry");
    EXPECT_STREQ(rows[1].icon, "icon/icon_sdlb_03.png");
    EXPECT_STREQ(rows[1].title, "DiscountTitle");
    EXPECT_EQ(rows[1].price, 0);
    EXPECT_EQ(rows[1].items[0].kind, 0);
}

// Each local hour of the internet time brings the free coins back, restarts the button's effect and tells
// the shop; the effect waits a minute into the hour.
TEST_F(GiftPackageManagerTest, ANewHourBringsTheFreeCoinsBack) {
    setSwitch("VideoAdSwitch", true);
    GiftPackageManager* rotation = packages();
    RecordingShop shop;
    rotation->setEvent(&shop);
    rotation->updateGiftPackage();
    EXPECT_EQ(shop.updates, 1);

    tickSecond(rotation);  // no internet time: nothing moves
    EXPECT_FALSE(rotation->isShowEffect());

    knowInternetTime(playertest::localTime(2024, 3, 15, 10, 58, 0));
    // Cleared by hand so that the check after the hour change shows the flag being set again.
    rotation->setEffectFlag(false);
    // 10:58 is long past the first minute of the hour, yet the effect still needs about sixty
    // ticks once the internet time is known.
    for (int s = 0; s < 59; ++s)
        tickSecond(rotation);
    EXPECT_FALSE(rotation->isShowEffect());  // not yet a minute
    tickSecond(rotation);
    tickSecond(rotation);
    EXPECT_TRUE(rotation->isShowEffect());
    EXPECT_FALSE(rotation->getEffectFlag());

    rotation->doFreeCoin();
    rotation->doWatch();
    EXPECT_FALSE(rotation->isShowEffect());
    EXPECT_FALSE(rotation->canFreeCoinDo());
    // Runs on the user's own clock rather than a tick count, because the ticks above have already
    // used up part of the hour.
    while (user->getInternetTime() < static_cast<unsigned>(playertest::localTime(2024, 3, 15, 10, 59, 57)))
        tickSecond(rotation);
    EXPECT_EQ(shop.hours, 0);
    // Four ticks from 10:59:57 cross 11:00:00, and the shop must hear of it once, not once per
    // tick.
    for (int s = 0; s < 4; ++s)
        tickSecond(rotation);
    EXPECT_EQ(shop.hours, 1);
    EXPECT_TRUE(rotation->canFreeCoinDo());
    EXPECT_TRUE(rotation->getEffectFlag());
    EXPECT_TRUE(rotation->isShowEffect());  // the effect stays enabled
    // The shop is a local of this test, while the manager lives until TearDown, so the pointer
    // must be taken back before the test returns.
    rotation->setEvent(nullptr);
}

TEST_F(GiftPackageManagerTest, ADiscountBoughtEndsTheCurrentSale) {
    BItemBox::createInstance();
    GiftPackageManager* rotation = packages();
    rotation->addLastBuyIndex();
    rotation->addLastBuyIndex();
    // One hour in, the window is still open, so the stored index 2 counts as it is and package 7
    // is on offer.
    rotation->setLastBuyTime(now() - kHour);
    ASSERT_EQ(rotation->getCurPackageType(), 7u);
    RecordingShop shop;
    rotation->setEvent(&shop);

    wait(10);
    IAPManager::sharedInstance()->onGiftPackagePurchasedNotify("com.vostrelgame.kemtr.jingyan");  // type 2
    EXPECT_EQ(rotation->getGifts(), (Ids{5, 6, 7, 8, 9}));
    EXPECT_EQ(shop.updates, 0);

    // The twin of 7 is 12, but whichever twin is bought, the package on offer goes.
    IAPManager::sharedInstance()->onGiftPackagePurchasedNotify("com.vostrelgame.kemtr.xsyuanbao");
    EXPECT_EQ(rotation->getGifts(), (Ids{5, 6, 8, 9}));
    // With 7 gone, index 2 of the shorter list is package 8, and its window starts afresh at the
    // moment of purchase.
    EXPECT_EQ(rotation->getCurPackageType(), 8u);
    EXPECT_EQ(rotation->getLastBuyTime(), now());
    EXPECT_EQ(rotation->getTimeCountDown(), 10800u);
    EXPECT_EQ(shop.updates, 1);
    EXPECT_EQ(BItemBox::getInstance()->getItemCount(40004), 100);
    rotation->setEvent(nullptr);
}

TEST_F(GiftPackageManagerTest, TheRotationSurvivesASaveAndAWornOutListStartsAgain) {
    GiftPackageManager* rotation = packages();
    rotation->removeGift(GIFT_PACKAGE_JINGYAN);
    rotation->removeGift(GIFT_PACKAGE_JINGYAN);  // no longer there: nothing changes
    // Two steps after the removal end at index 1, not 2: the removal also set the index back one
    // place, and the first step only makes up for that.
    rotation->addLastBuyIndex();
    rotation->addLastBuyIndex();
    rotation->setLastBuyTime(1234);
    rotation->doFreeCoin();
    SaveFile* file = saveAndReopen();
    EXPECT_EQ(file->getStringItem("TimePackageTypes"), "5#6#8#9");
    EXPECT_EQ(file->getUintItem("TimePackageLastBuyIndex"), 1u);
    EXPECT_EQ(file->getUintItem("TimePackageLastBuyTime"), 1234u);
    EXPECT_EQ(file->getUintItem("TimePackageIsFreeCoinDo"), 1u);
    GiftPackageManager::deleteInstance();
    rotation = packages();
    EXPECT_EQ(rotation->getGifts(), (Ids{5, 6, 8, 9}));
    EXPECT_EQ(rotation->getLastBuyIndex(), 1);
    EXPECT_EQ(rotation->getLastBuyTime(), 1234u);
    EXPECT_TRUE(rotation->isFreeCoinDo());

    struct Case {
        const char* saved;
        Ids loaded;
        bool logged;
    };
    // Three valid ids are enough to keep a saved list, in its saved order; fewer bring back all
    // five. In the last case 4, 12 and 99 are dropped, and the three left still suffice.
    const Case cases[] = {
        {"5#9", {5, 6, 7, 8, 9}, false},  // two ids: worn out
        {"", {5, 6, 7, 8, 9}, false},
        {"9#8#7", {9, 8, 7}, false},
        {"5#4#12#99#6#7", {5, 6, 7}, true},  // not limited-time packages
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        GiftPackageManager::deleteInstance();
        file->setStringItem("TimePackageTypes", c.saved);
        // The capture opens before packages() makes the manager, because loading is what writes
        // the line; several dropped ids share a single one.
        gametest::LogCapture log;
        EXPECT_EQ(packages()->getGifts(), c.loaded);
        EXPECT_EQ(log.lines().size(), c.logged ? 1u : 0u);
    }
}

// A slot never saved keeps the defaults, whatever its items hold.
TEST_F(GiftPackageManagerTest, AnUnsavedSlotKeepsTheDefaults) {
    // The same text is accepted from a saved slot in the test above, so only the missing save
    // explains the defaults here.
    SaveFile::getInstance()->setStringItem("TimePackageTypes", "9#8#7");
    EXPECT_EQ(packages()->getGifts(), (Ids{5, 6, 7, 8, 9}));
}

}  // namespace
