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
    void TearDown() override {
        DescomposeManager::deleteInstance();
        User::deleteInstance();
        playertest::PlayerFixture::TearDown();
    }

    static void tick(DescomposeManager* manager) {
        for (int i = 0; i < 61; ++i)
            manager->update(1.0f / 60);
    }

    User* user = nullptr;
};

TEST_F(DescomposeManagerTest, TheDailyAllowanceRunsOutAtOneHundredAndSixtyEight) {
    DescomposeManager* manager = DescomposeManager::createInstance();
    manager->addCurDescomposeCount(160);
    EXPECT_EQ(manager->getCurDescomposeCount(), 8);
    EXPECT_TRUE(manager->isDescomposeComplete());
    manager->addCurDescomposeCount(8);
    EXPECT_EQ(manager->getCurDescomposeCount(), 0);
    EXPECT_FALSE(manager->isDescomposeComplete());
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
    EXPECT_EQ(manager->getLastTime(), static_cast<unsigned>(localTime(2024, 3, 16, 0, 0, 6)));
}

TEST_F(DescomposeManagerTest, FreshTimeCountsToLocalMidnight) {
    EXPECT_EQ(DescomposeManager::getFreshTime(static_cast<unsigned>(localTime(2024, 3, 15, 23, 59, 30))), 30);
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
    SaveFile* file = saveAndReopen();
    EXPECT_EQ(file->getUintItem("descompose_count"), 42u);
    EXPECT_EQ(file->getUintItem("descompose_last_login_time"), now);
    DescomposeManager::deleteInstance();
    manager = DescomposeManager::createInstance();
    EXPECT_EQ(manager->getTodayCount(), 42);
    EXPECT_EQ(manager->getLastTime(), now);
}

}  // namespace
