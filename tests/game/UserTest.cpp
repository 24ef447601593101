/*
 * Checks the player account: its two clocks, the daily share award, scheduled notifications, the
 * random user id and the values kept in a save slot. Account time starts from the wall clock at
 * creation and is capped by uptime, while internet time comes from a host answer and then advances
 * with uptime. Awards use the internet time and notifications use the account time. Tests that
 * need a fresh anchor or a fresh load delete the account and create it again, since both happen at
 * creation.
 */
#include "User.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BItemBox.h"
#include "InternetTime.h"
#include "LockUiManager.h"
#include "PlayerTestSupport.h"
#include "PushWrapper.h"
#include "TextDb.h"
#include "base/Clock.h"
#include "save/SaveFile.h"

namespace {

using playertest::localTime;

class UserTest : public playertest::PlayerFixture {
protected:
    // The account goes first, taking its internet time bridge with it, and then the singletons it
    // works with. The base fixture, which owns the clock and the host, is torn down last.
    void TearDown() override {
        User::deleteInstance();
        BItemBox::deleteInstance();
        LockUiManager::deleteInstance();
        PushWrapper::deleteInstance();
        TextDb::purge();
        playertest::PlayerFixture::TearDown();
    }

    // Changes the wall clock alone, so an account that already exists does not follow a jump
    // forward.
    void setLocalTime(time_t t) { clock->setWallSeconds(static_cast<double>(t)); }
};

TEST_F(UserTest, CurrentTimeNeverRunsAheadOfStartUpTimePlusUptime) {
    struct Case {
        const char* what;
        int64_t uptimeMs;  // uptime passed since start-up
        double wallShift;  // wall clock moved relative to start-up plus that uptime
        // The expected value is the smaller of wall time and start-up plus uptime. Set forward an
        // hour after 10 s, the wall says 3610 and the uptime says 10, so 10 wins; set back an
        // hour, the wall says -3590 and wins.
        int expected;      // seconds relative to start-up
    } cases[] = {
        {"both clocks run together", 60000, 0, 60},
        {"device clock set forward an hour", 0, 3600, 0},
        {"set forward an hour after 10 s", 10000, 3600, 10},
        {"device clock set back an hour", 0, -3600, -3600},
        {"set back an hour after 10 s", 10000, -3600, 10 - 3600},
        {"set forward by half a second", 0, 0.5, 0},
    };
    const double start = clock->wallSeconds();
    const int64_t startUptime = clock->uptimeMillis();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clock->setWallSeconds(start);
        clock->setUptimeMillis(startUptime);
        // The anchor is taken when the account is created, so each case puts both clocks back
        // first and then makes a new account.
        User::deleteInstance();
        User* user = User::createInstance();
        EXPECT_EQ(user->getCurrentTime(), static_cast<unsigned>(start));
        clock->setUptimeMillis(startUptime + c.uptimeMs);
        clock->setWallSeconds(start + c.uptimeMs / 1000.0 + c.wallShift);
        EXPECT_EQ(user->getCurrentTime(), static_cast<unsigned>(start + c.expected));
        // States the cap on its own, apart from the exact value, so a wrong table entry cannot
        // hide a time that runs ahead.
        EXPECT_LE(user->getCurrentTime(), static_cast<unsigned>(start + c.uptimeMs / 1000));
    }
}

TEST_F(UserTest, InternetTimeIsZeroUntilTheHostAnswersThenAdvancesWithUptime) {
    defineVoid("startGetTime", "(F)V");
    User* user = User::createInstance();
    user->initialize();
    EXPECT_EQ(hostEvents(), std::vector<std::string>{"startGetTime 30"});
    EXPECT_EQ(InternetTime::getInstance()->getListener(), user);
    // Time passing does not start the internet clock; zero means that no answer has come yet.
    clock->advance(5);
    EXPECT_EQ(user->getInternetTime(), 0u);

    // The test plays the host's part by calling the bridge directly, which passes the answer to
    // the account as its listener.
    InternetTime::getInstance()->onInternetTimeSuccess(1700000000);
    EXPECT_EQ(user->getInternetTime(), 1700000000u);
    // 2999 ms count as two whole seconds, so the time is cut down and not rounded up to
    // 1700000003.
    clock->setUptimeMillis(clock->uptimeMillis() + 2999);
    EXPECT_EQ(user->getInternetTime(), 1700000002u);
    // The device clock does not move the internet time.
    clock->setWallSeconds(100);
    EXPECT_EQ(user->getInternetTime(), 1700000002u);

    // Once known it is never asked again.
    user->requestInternetTime();
    // Still the one request made by initialize.
    EXPECT_EQ(hostEvents().size(), 1u);
}

TEST_F(UserTest, HostErrorSetsTheFailedFlagAndTheRetryAsksAgain) {
    defineVoid("startGetTime", "(F)V");
    User* user = User::createInstance();
    user->initialize();
    // A failure leaves the time at zero, so callers that test for zero need not look at the flag.
    InternetTime::getInstance()->onInternetTimeFailed(7);
    EXPECT_TRUE(user->getInternetTimeInfo().failed);
    EXPECT_EQ(user->getInternetTime(), 0u);

    user->requestInternetTime();
    // The flag is cleared when the new request goes out, before any answer, so it describes the
    // latest request.
    EXPECT_FALSE(user->getInternetTimeInfo().failed);
    EXPECT_EQ(hostEvents().size(), 2u);

    // A time set this way is anchored to uptime like a host answer: 1234 plus 3 seconds gives
    // 1237.
    user->setTestInternetTime(1234);
    clock->advance(3);
    EXPECT_EQ(user->getInternetTime(), 1237u);
}

TEST_F(UserTest, DeletingTheAccountDeletesTheInternetTimeBridge) {
    defineVoid("startGetTime", "(F)V");
    User::createInstance()->initialize();
    // This pointer is good only until the account is deleted below; later lines fetch the bridge
    // again.
    InternetTime* bridge = InternetTime::getInstance();
    ASSERT_NE(bridge->getListener(), nullptr);
    User::deleteInstance();
    EXPECT_EQ(User::getInstance(), nullptr);
    // A fresh bridge: an answer arriving now reaches nobody.
    EXPECT_EQ(InternetTime::getInstance()->getListener(), nullptr);
    InternetTime::getInstance()->onInternetTimeSuccess(99);
    // Asking for the bridge above created a new one with no account to delete it, so the test does
    // that itself.
    InternetTime::deleteInstance();
}

TEST_F(UserTest, ShareAwardIsGivenOncePerLocalDayOfTheInternetTime) {
    // Every text property the host is asked for reads "20", which is the number of diamonds each
    // award adds.
    defineText("getCustomProperty", "(Ljava/lang/String;)Ljava/lang/String;", "20");
    SaveFile* file = openSlot();
    User* user = User::createInstance();
    BItemBox* box = BItemBox::createInstance();

    // The steps share one account, so diamonds is a running total: 20 after the first award and 40
    // after the second.
    struct Step {
        const char* what;
        time_t internetTime;  // set before the share; 0 leaves it as it is
        int diamonds;
        bool awarded;
    } steps[] = {
        {"no internet time yet", 0, 0, false},
        {"first share of the day", localTime(2024, 3, 15, 10, 0), 20, true},
        {"an hour later", localTime(2024, 3, 15, 11, 0), 20, false},
        {"last second of the day", localTime(2024, 3, 15, 23, 59, 59), 20, false},
        {"just after local midnight", localTime(2024, 3, 16, 0, 0, 1), 40, true},
        {"UTC midnight, the same local day", localTime(2024, 3, 16, 3, 0, 30), 40, false},
    };
    // A share of an earlier day, carried in the slot.
    unsigned lastShare = static_cast<unsigned>(localTime(2024, 3, 10, 9, 0));
    user->setLastShareTime(lastShare);
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.internetTime)
            user->setTestInternetTime(static_cast<unsigned>(s.internetTime));
        // Cleared before each share, so the flag read afterwards tells whether this share alone
        // asked for a save.
        file->setNeedSaveFlag(false);
        user->giveShareAward();
        // The recorded time moves only with an award. A refused share at 23:59:59 leaves it at
        // 10:00, so refusals cannot put off the next day's award.
        if (s.awarded)
            lastShare = static_cast<unsigned>(s.internetTime);
        EXPECT_EQ(box->getDiamond(), s.diamonds);
        EXPECT_EQ(user->getLastShareTime(), lastShare);
        EXPECT_EQ(file->getNeedSaveFlag(), s.awarded);
    }
}

// Adds what notifications need: their texts, host methods that accept them, and a lock table that
// decides whether the lucky bag pushes are included.
class UserPushTest : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        gametest::writeText(packagePath("text/text.xml"),
                            "<Texts><Entry Name=\"pushTitle\" Text=\"Orvix\"/>"
                            "<Entry Name=\"pushContent\" Text=\"Rest\"/>"
                            "<Entry Name=\"pushContent2\" Text=\"Bag\"/></Texts>");
        // The text file has to be in the package before this call, which reads it into the table
        // that the notifications take their title and content from.
        TextDb::loadTextDbInfos();
        defineVoid("clearAllPush", "()V");
        defineVoid(
            "addLocalPush",
            "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
        PushWrapper::createInstance();
    }

    // The lock "LuckyBagButton" opens with story step 0; no story exists here, so any other step keeps it
    // shut.
    void locks(bool luckyBagUnlocked) {
        // The lock manager is rebuilt around the new table, since an existing one would keep the
        // state of the previous case.
        LockUiManager::deleteInstance();
        package(std::string("CREATE TABLE lock_ui(ui_entry_id TEXT, unlock_level INTEGER);"
                            "INSERT INTO lock_ui VALUES('LuckyBagButton', ") +
                (luckyBagUnlocked ? "0" : "4010102") + ");");
        // The table is replaced several times within one test, so the flag is reset before the new
        // manager reads it.
        Db3Reader::resetCopiedFlag();
        LockUiManager::createInstance();
    }

    // Builds the logged form of one push, in the order title, content, date, hour, minute. Hour
    // and minute are given as plain text and have no leading zero, so midnight minutes read "0".
    static std::string push(const char* content, const char* date, const char* hour, const char* minute) {
        return std::string("addLocalPush \"Orvix\" \"") + content + "\" \"" + date + "\" \"" + hour +
               "\" \"" + minute + "\"";
    }
};

TEST_F(UserPushTest, ScheduleForTheLocalTimeOfTheDeviceClock) {
    // The order is fixed: old pushes are cleared, then 19:00 on the next three days, then, if the
    // lucky bag is open, 12:00 on those days and one push for today. Today's is at 12:00 before
    // noon and at the current hour and minute afterwards. The dates cross 29 February and the new
    // year, so adding to the day number alone would fail.
    struct Case {
        const char* what;
        time_t now;
        bool luckyBag;
        std::vector<std::string> expected;
    } cases[] = {
        {"10:30 with the lucky bag",
         localTime(2024, 3, 15, 10, 30),
         true,
         {"clearAllPush", push("Rest", "20240316", "19", "0"), push("Rest", "20240317", "19", "0"),
          push("Rest", "20240318", "19", "0"), push("Bag", "20240316", "12", "0"),
          push("Bag", "20240317", "12", "0"), push("Bag", "20240318", "12", "0"),
          push("Bag", "20240315", "12", "0")}},
        {"15:30 with the lucky bag: today's push is now",
         localTime(2024, 3, 15, 15, 30, 20),
         true,
         {"clearAllPush", push("Rest", "20240316", "19", "0"), push("Rest", "20240317", "19", "0"),
          push("Rest", "20240318", "19", "0"), push("Bag", "20240316", "12", "0"),
          push("Bag", "20240317", "12", "0"), push("Bag", "20240318", "12", "0"),
          push("Bag", "20240315", "15", "30")}},
        {"11:59 counts as the morning",
         localTime(2024, 2, 28, 11, 59, 59),
         true,
         {"clearAllPush", push("Rest", "20240229", "19", "0"), push("Rest", "20240301", "19", "0"),
          push("Rest", "20240302", "19", "0"), push("Bag", "20240229", "12", "0"),
          push("Bag", "20240301", "12", "0"), push("Bag", "20240302", "12", "0"),
          push("Bag", "20240228", "12", "0")}},
        {"lucky bag locked: the evening pushes only",
         localTime(2024, 12, 30, 22, 5),
         false,
         {"clearAllPush", push("Rest", "20241231", "19", "0"), push("Rest", "20250101", "19", "0"),
          push("Rest", "20250102", "19", "0")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        locks(c.luckyBag);
        setLocalTime(c.now);
        // An account left from the previous case would cap the time at its old anchor, so it is
        // created again after the clock is set.
        User::deleteInstance();
        User* user = User::createInstance();
        // Drops what the set-up and the account's creation logged, leaving the schedule alone to
        // compare.
        ox::EventLog::clear();
        user->addPushNotify();
        EXPECT_EQ(hostEvents(), c.expected);
    }
}

TEST_F(UserPushTest, ScheduleFollowsTheAnchoredClockNotADeviceClockSetForward) {
    locks(false);
    User* user = User::createInstance();  // 2024-03-15 10:30
    clock->setWallSeconds(clock->wallSeconds() + 3 * 86400);
    ox::EventLog::clear();
    user->addPushNotify();
    // One clearing call and three evening pushes, as the lucky bag is locked.
    ASSERT_EQ(hostEvents().size(), 4u);
    // The first push is for the day after the 15th. Following the device clock, now on the 18th,
    // would give the 19th.
    EXPECT_EQ(hostEvents()[1], push("Rest", "20240316", "19", "0"));
}

TEST_F(UserTest, NewGameGetsAnEightDigitIdBeginningWithOne) {
    // The id is drawn when the account is created, so the seed is set first. Seeds from zero up to
    // the largest 31-bit value check that the length holds for differing draws.
    for (long seed : {0L, 1L, 42L, 123456789L, 2147483647L}) {
        ox::Random::seed48(seed);
        User::deleteInstance();
        const std::string id = User::createInstance()->getUserId();
        EXPECT_EQ(id.size(), 8u) << seed << " " << id;
        EXPECT_EQ(id[0], '1') << seed << " " << id;
        EXPECT_EQ(id.find_first_not_of("0123456789"), std::string::npos) << id;
    }
}

TEST_F(UserTest, SavedKeysComeBackInAContinuedGame) {
    // The slot is opened before the account exists, so the account is created with a slot to work
    // with.
    openSlot();
    User* user = User::createInstance();
    const std::string id = user->getUserId();
    user->addKillMonsterCount(12);
    user->addGetFreeDiamondTimes();
    user->setRateUsAwardReceived(true);
    user->setLastShareTime(1710000000);
    user->setLastPlayVideoTime(1710000500);
    // Two purchases, so the saved text also shows the separator and that they are stored in the
    // order they were made.
    user->setGiftPackagePurchased(GIFT_PACKAGE_ACTIVITY);
    user->setGiftPackagePurchased(GIFT_PACKAGE_YUANBAO);
    user->setAutoBattle(true);  // not saved

    SaveFile* file = saveAndReopen();
    EXPECT_EQ(file->getStringItem("UserId"), id);
    EXPECT_EQ(file->getStringItem("PurchasedGiftPackages"), "package_activity#com.vostrelgame.kemtr.yuanbao");
    EXPECT_EQ(file->getUintItem("KillMonsterCount"), 12u);

    ox::Random::seed48(777);  // a different random id, replaced by the saved one
    // The reopened slot is read when an account is created, so the old one has to go first;
    // otherwise the checks below would just see values still in memory.
    User::deleteInstance();
    user = User::createInstance();
    EXPECT_EQ(user->getUserId(), id);
    EXPECT_EQ(user->getKillMonsterCount(), 12);
    EXPECT_EQ(user->getGetFreeDiamondTimes(), 1);
    EXPECT_TRUE(user->isRateUsAwardReceived());
    EXPECT_EQ(user->getLastShareTime(), 1710000000u);
    EXPECT_EQ(user->getLastPlayVideoTime(), 1710000500u);
    EXPECT_TRUE(user->isGiftPackagePurchased(GIFT_PACKAGE_ACTIVITY));
    EXPECT_TRUE(user->isGiftPackagePurchased(GIFT_PACKAGE_YUANBAO));
    // A package that was not bought, to show that loading does not mark them all.
    EXPECT_FALSE(user->isGiftPackagePurchased(GIFT_PACKAGE_PROMOTION));
    // It was set to true before saving, so false here means the new account started from its
    // default.
    EXPECT_FALSE(user->isAutoBattle());
}

// The items are written into the slot but it is not saved, so a new account must ignore them.
TEST_F(UserTest, SlotNeverSavedKeepsTheDefaults) {
    SaveFile* file = openSlot();
    file->setUintItem("KillMonsterCount", 9);
    file->setStringItem("UserId", "19999999");
    User* user = User::createInstance();
    EXPECT_EQ(user->getKillMonsterCount(), 0);
    // The account's own id is random, so the test can only require that it is not the stored one.
    EXPECT_NE(user->getUserId(), "19999999");
}

TEST_F(UserTest, GiftPackageIsRecordedOnceAndOnlyForAKnownType) {
    User* user = User::createInstance();
    user->setGiftPackagePurchased(GIFT_PACKAGE_PROMOTION);
    // The repeated call must not add a second entry, since the list is what gets saved.
    user->setGiftPackagePurchased(GIFT_PACKAGE_PROMOTION);
    // Ids outside the table, as a broken caller could pass them.
    user->setGiftPackagePurchased(static_cast<GIFT_PACKAGE_TYPE>(0));
    user->setGiftPackagePurchased(static_cast<GIFT_PACKAGE_TYPE>(15));
    EXPECT_EQ(user->getPurchasedGiftPackages(), std::vector<std::string>{"package_promotion"});
    EXPECT_TRUE(user->isGiftPackagePurchased(GIFT_PACKAGE_PROMOTION));
    // Asking about an unknown type answers false, just as recording one changes nothing.
    EXPECT_FALSE(user->isGiftPackagePurchased(static_cast<GIFT_PACKAGE_TYPE>(15)));
}

}  // namespace
