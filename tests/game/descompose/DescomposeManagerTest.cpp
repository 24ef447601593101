/*
 * Checks how the daily decomposition count is spent, saved and cleared at local midnight. The
 * fixture opens a save slot and creates the User singleton; tests create the DescomposeManager
 * themselves, after putting any saved values into the slot, because it reads them when it is
 * created. Time reaches the manager by two routes: the internet time set on User and the seconds
 * passed to update, which tick supplies. From these it keeps a day anchor, read back through
 * getLastTime, and drops the count once the internet time falls on a later local day than the
 * anchor.
 */
#include "descompose/DescomposeManager.h"

#include <gtest/gtest.h>

#include "User.h"
#include "game/PlayerTestSupport.h"
#include "save/SaveFile.h"

namespace {

using playertest::localTime;

class DescomposeManagerTest : public playertest::PlayerFixture {
protected:
    void SetUp() override {
        playertest::PlayerFixture::SetUp();
        package("CREATE TABLE unused(v INTEGER);");
        defineVoid("startGetTime", "(I)V");
        openSlot();
        user = User::createInstance();
    }
    // The manager goes before the User whose internet time it reads, and both go before the base
    // fixture. deleteInstance has to accept that no instance is left, since the table test has
    // already deleted its last one.
    void TearDown() override {
        DescomposeManager::deleteInstance();
        User::deleteInstance();
        playertest::PlayerFixture::TearDown();
    }

    // Sixty-one frames of 1/60 s add up to about 1.017 s, just past the one second the manager
    // needs before it counts a step. Each call therefore moves a known anchor on by one second.
    static void tick(DescomposeManager* manager) {
        for (int i = 0; i < 61; ++i)
            manager->update(1.0f / 60);
    }

    User* user = nullptr;
};

TEST_F(DescomposeManagerTest, TheDailyAllowanceRunsOutAtOneHundredAndSixtyEight) {
    DescomposeManager* manager = DescomposeManager::createInstance();
    manager->addCurDescomposeCount(160);
    // getCurDescomposeCount is what is left, 168 - 160 = 8, while getTodayCount is what was used.
    // isDescomposeComplete is true as long as something is left.
    EXPECT_EQ(manager->getCurDescomposeCount(), 8);
    EXPECT_TRUE(manager->isDescomposeComplete());
    manager->addCurDescomposeCount(8);
    EXPECT_EQ(manager->getCurDescomposeCount(), 0);
    EXPECT_FALSE(manager->isDescomposeComplete());
    // Going over the allowance leaves 0, not -5.
    manager->addCurDescomposeCount(5);
    EXPECT_EQ(manager->getCurDescomposeCount(), 0);
}

TEST_F(DescomposeManagerTest, ANewLocalDayClearsTheCountOnceATimeIsKnown) {
    DescomposeManager* manager = DescomposeManager::createInstance();
    manager->addCurDescomposeCount(100);
    tick(manager);  // no internet time: nothing happens
    EXPECT_EQ(manager->getLastTime(), 0u);
    user->setTestInternetTime(static_cast<unsigned>(localTime(2024, 3, 15, 23, 59, 58)));
    tick(manager);
    EXPECT_EQ(manager->getTodayCount(), 100);
    user->setTestInternetTime(static_cast<unsigned>(localTime(2024, 3, 16, 0, 0, 5)));
    tick(manager);
    EXPECT_EQ(manager->getTodayCount(), 0);
    // The tick takes 00:00:05 as the new anchor and then counts one second on, hence 00:00:06.
    EXPECT_EQ(manager->getLastTime(), static_cast<unsigned>(localTime(2024, 3, 16, 0, 0, 6)));
}

TEST_F(DescomposeManagerTest, FreshTimeCountsToLocalMidnight) {
    EXPECT_EQ(DescomposeManager::getFreshTime(static_cast<unsigned>(localTime(2024, 3, 15, 23, 59, 30))), 30);
    // Exactly at midnight the whole day still lies ahead, so the result is 86400 and not 0.
    EXPECT_EQ(DescomposeManager::getFreshTime(static_cast<unsigned>(localTime(2024, 3, 15, 0, 0, 0))), 86400);
}

TEST_F(DescomposeManagerTest, TheCountAndTheTimeOfSavingAreKept) {
    DescomposeManager* manager = DescomposeManager::createInstance();
    manager->addCurDescomposeCount(42);
    manager->addSelectSpiritDescomposeCount();
    EXPECT_TRUE(manager->hasSpiritDescompose());
    manager->desSelectSpiritDescomposeCount();
    EXPECT_FALSE(manager->hasSpiritDescompose());
    const unsigned now = static_cast<unsigned>(localTime(2024, 3, 15, 12, 0, 0));
    user->setTestInternetTime(now);
    // No update has run in this test, so the time written has to be fetched from User when saving.
    SaveFile* file = saveAndReopen();
    EXPECT_EQ(file->getUintItem("descompose_count"), 42u);
    EXPECT_EQ(file->getUintItem("descompose_last_login_time"), now);
    DescomposeManager::deleteInstance();
    manager = DescomposeManager::createInstance();
    EXPECT_EQ(manager->getTodayCount(), 42);
    EXPECT_EQ(manager->getLastTime(), now);
}

// The count saved on one day meets the internet time of a later session. The test's zone is three hours east
// of UTC, so 02:00 and 04:00 local lie on two UTC days but one local day.
TEST_F(DescomposeManagerTest, ASavedCountLastsUntilTheLocalDayChanges) {
    const unsigned saved = static_cast<unsigned>(localTime(2024, 3, 15, 2, 0, 0));
    struct Case {
        const char* name;
        unsigned savedTime;
        unsigned now;  // 0: none known yet
        int count;
    } cases[] = {
        {"later the same local day", saved, static_cast<unsigned>(localTime(2024, 3, 15, 23, 59, 59)), 100},
        {"another UTC day, the same local one", saved, static_cast<unsigned>(localTime(2024, 3, 15, 4, 0, 0)),
         100},
        {"the next local day", saved, static_cast<unsigned>(localTime(2024, 3, 16, 0, 0, 0)), 0},
        {"a week later", saved, static_cast<unsigned>(localTime(2024, 3, 22, 9, 0, 0)), 0},
        {"no internet time yet", saved, 0, 100},
        {"saved before any internet time was seen", 0, static_cast<unsigned>(localTime(2024, 3, 16, 9, 0, 0)),
         100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveFile::deleteInstance();
        SaveFile* file = openSlot();
        file->setUintItem("descompose_count", 100);
        // Both items must be in the slot before createInstance below, which is where they are
        // read. A saved time of 0 gives no day to compare with, so that case keeps its count.
        file->setUintItem("descompose_last_login_time", c.savedTime);
        file->writeMd5();
        DescomposeManager* manager = DescomposeManager::createInstance();
        EXPECT_EQ(manager->getCurDescomposeCount(), 68);
        user->setTestInternetTime(c.now);
        tick(manager);
        tick(manager);
        EXPECT_EQ(manager->getTodayCount(), c.count);
        DescomposeManager::deleteInstance();
    }
}

TEST_F(DescomposeManagerTest, ASaveWithoutAnInternetTimeKeepsTheDayAnchor) {
    const unsigned day1 = static_cast<unsigned>(localTime(2024, 3, 15, 20, 0, 0));
    SaveFile* file = SaveFile::getInstance();
    file->setUintItem("descompose_count", 168);
    file->setUintItem("descompose_last_login_time", day1);
    file->writeMd5();

    // A session without the internet: nothing resets, the anchor runs on with the play time and is saved.
    DescomposeManager* manager = DescomposeManager::createInstance();
    tick(manager);
    tick(manager);
    EXPECT_FALSE(manager->isDescomposeComplete());
    file = saveAndReopen();
    // Two ticks make two seconds. If 0 were written here, the next session would have no day to
    // compare with and would keep the used-up 168, as the last case of the table above shows.
    EXPECT_EQ(file->getUintItem("descompose_last_login_time"), day1 + 2);
    DescomposeManager::deleteInstance();

    // The next day's session with the internet gets its full allowance.
    manager = DescomposeManager::createInstance();
    user->setTestInternetTime(static_cast<unsigned>(localTime(2024, 3, 16, 9, 0, 0)));
    tick(manager);
    EXPECT_EQ(manager->getCurDescomposeCount(), 168);
    EXPECT_TRUE(manager->isDescomposeComplete());
}

TEST_F(DescomposeManagerTest, OnlyWholeSecondsPastOneCountAndTheRestIsDropped) {
    user->setTestInternetTime(static_cast<unsigned>(localTime(2024, 3, 15, 12, 0, 0)));
    DescomposeManager* manager = DescomposeManager::createInstance();
    const unsigned start = static_cast<unsigned>(localTime(2024, 3, 15, 12, 0, 0));
    manager->update(1.0f);  // takes the anchor; one second is not past one
    EXPECT_EQ(manager->getLastTime(), start);
    manager->update(0.5f);  // 1.5 s: one step, the half second is dropped
    EXPECT_EQ(manager->getLastTime(), start + 1);
    // Had the half second been kept, 0.5 + 0.9 = 1.4 would already make a step. Counting starts
    // again from 0, so the step comes with the next call, at 0.9 + 0.2 = 1.1.
    manager->update(0.9f);
    EXPECT_EQ(manager->getLastTime(), start + 1);
    manager->update(0.2f);
    EXPECT_EQ(manager->getLastTime(), start + 2);
}

}  // namespace
