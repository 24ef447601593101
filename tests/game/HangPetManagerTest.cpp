#include "HangPetManager.h"

#include <gtest/gtest.h>

#include <string>

#include "PlayerTestSupport.h"
#include "User.h"
#include "hero/FollowPetManager.h"
#include "save/SaveFile.h"

namespace {

constexpr unsigned kStart = 1700000000;

class HangPetManagerTest : public playertest::PlayerFixture {
protected:
    void SetUp() override {
        playertest::PlayerFixture::SetUp();
        package(
            "CREATE TABLE hang_pet(npcid INTEGER, reward_item INTEGER, reward_count INTEGER,"
            " hang_munites INTEGER);"
            "INSERT INTO hang_pet VALUES(2003, 19001, 3, 30), (2004, 19002, 1, 60);"
            "CREATE TABLE follow_pet(id INTEGER);");
        defineVoid("MobclickAgentEvents", "(Ljava/lang/String;[Ljava/lang/String;[Ljava/lang/String;)V");
        defineVoid("startGetTime", "(I)V");
        openSlot();
        user = User::createInstance();
    }
    void TearDown() override {
        HangPetManager::deleteInstance();
        FollowPetManager::deleteInstance();
        User::deleteInstance();
        playertest::PlayerFixture::TearDown();
    }

    // One second of frames.
    static void tick(HangPetManager* hang) {
        for (int i = 0; i < 61; ++i)
            hang->update(1.0f / 60);
    }

    User* user = nullptr;
};

TEST_F(HangPetManagerTest, AHangingEndsAtTheFirstCheckAfterItsTime) {
    FollowPetManager* follow = FollowPetManager::createInstance();
    follow->setFirstShowHangPetHint(false);
    HangPetManager* hang = HangPetManager::createInstance();
    user->setTestInternetTime(kStart);
    hang->addHangPet(2003, 7);
    EXPECT_TRUE(hang->isPetHanging(7));
    EXPECT_EQ(hang->getHangTimeByNpcId(2003), 1800u);
    EXPECT_NE(hostEvents().size(), 0u);  // the "hang_pet2" event went to the host

    user->setTestInternetTime(kStart + 1800);  // exactly at its end: not yet
    tick(hang);
    EXPECT_EQ(hang->getHangStateByNpcId(2003), HangPetInfo::kHanging);
    EXPECT_EQ(hang->getHangTimeByNpcId(2003), 0u);
    EXPECT_FALSE(follow->isFirstShowHangPetHint());

    user->setTestInternetTime(kStart + 1801);
    tick(hang);
    EXPECT_EQ(hang->getHangStateByNpcId(2003), HangPetInfo::kFinished);
    EXPECT_TRUE(hang->hasHangPetFinish());
    EXPECT_TRUE(follow->isFirstShowHangPetHint());
}

TEST_F(HangPetManagerTest, WithoutAnInternetTimeNothingFinishes) {
    HangPetManager* hang = HangPetManager::createInstance();
    hang->addHangPet(2003, 7);  // starts at 0
    EXPECT_EQ(hang->getHangTimeByNpcId(2003), 1800u);
    tick(hang);
    EXPECT_EQ(hang->getHangStateByNpcId(2003), HangPetInfo::kHanging);
}

TEST_F(HangPetManagerTest, RecordsMoveThroughTheirStatesAndSaveFourNumbersEach) {
    HangPetManager* hang = HangPetManager::createInstance();
    user->setTestInternetTime(kStart);
    hang->prepareHangPet(2004, 9);
    EXPECT_EQ(hang->getHangStateByNpcId(2004), HangPetInfo::kChosen);
    EXPECT_FALSE(hang->isPetHanging(9));
    hang->addHangPet(2003, 7);
    hang->addHangPet(2005, 7);
    hang->removeOthersSameHangPet(2005, 7);
    EXPECT_EQ(hang->getHangInfoByNpcId(2003), nullptr);
    hang->stopHangPetByNpcId(2005);
    EXPECT_EQ(hang->getHangStateByNpcId(2005), HangPetInfo::kChosen);
    EXPECT_EQ(hang->getHangStateByNpcId(1), HangPetInfo::kNone);
    EXPECT_EQ(hang->getHangDbInfo(2004).reward_item, 19002u);
    EXPECT_EQ(hang->getHangDbInfo(2999).reward_item, 0u);

    SaveFile* file = saveAndReopen();
    EXPECT_EQ(file->getUintItem("hang_pet_count"), 2u);
    EXPECT_EQ(file->getStringItem("hang_pet_values"), "2004#1#9#0#2005#1#7#" + std::to_string(kStart));
    HangPetManager::deleteInstance();
    hang = HangPetManager::createInstance();
    ASSERT_EQ(hang->getHangInfos().size(), 2u);
    EXPECT_EQ(hang->getHangInfoByNpcId(2005)->startTime, kStart);
    hang->removeHangPetByPetWaterId(9);
    hang->removeHangPetByNpcId(2005);
    EXPECT_TRUE(hang->getHangInfos().empty());
}

TEST_F(HangPetManagerTest, ASavedCountLargerThanTheListGivesOnlyCompleteRecords) {
    SaveFile* file = SaveFile::getInstance();
    file->setUintItem("hang_pet_count", 3);
    file->setStringItem("hang_pet_values", "2003#2#7#100#2004#3#8");
    file->writeMd5();
    HangPetManager* hang = HangPetManager::createInstance();
    ASSERT_EQ(hang->getHangInfos().size(), 1u);
    EXPECT_EQ(hang->getHangInfoByNpcId(2003)->petWaterId, 7u);
}

}  // namespace
