/*
 * Checks the records of pets left hanging with characters: their states, the time left, the rows
 * that give the span and reward, and the form they are saved in. Each test gets a packaged
 * hang_pet table, an open save slot and a User whose internet time it sets by hand, so no test
 * waits on a real clock. The manager is created inside the tests because it takes its records from
 * the save file at creation, so whatever a test wants loaded must be written first. Deleting and
 * recreating it stands for a restart.
 */
#include "HangPetManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Db3Reader.h"
#include "PlayerTestSupport.h"
#include "User.h"
#include "hero/FollowPetManager.h"
#include "save/SaveFile.h"

namespace {

// Base for the internet times, in seconds. It is not zero because 0 stands for a time not yet
// known.
constexpr unsigned kStart = 1700000000;

class HangPetManagerTest : public playertest::PlayerFixture {
protected:
    // The base set-up has to run first, since package() writes into the folder it makes. Only 2003
    // and 2004 get rows; tests use other ids to reach the case of a missing row.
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
    // The singletons outlive a test object, so they are dropped here to keep one test's records
    // and hint flag out of the next.
    void TearDown() override {
        HangPetManager::deleteInstance();
        FollowPetManager::deleteInstance();
        User::deleteInstance();
        playertest::PlayerFixture::TearDown();
    }

    // One second of frames.
    static void tick(HangPetManager* hang) {
        // Sixty float steps of 1/60 can add up to slightly less than 1, so a 61st frame carries
        // the sum past a full second.
        for (int i = 0; i < 61; ++i)
            hang->update(1.0f / 60);
    }

    User* user = nullptr;
};

TEST_F(HangPetManagerTest, AHangingEndsAtTheFirstCheckAfterItsTime) {
    FollowPetManager* follow = FollowPetManager::createInstance();
    // Cleared first, so that the hint seen as true at the end can only come from the finished
    // hanging.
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
    // No time left does not mean finished: at exactly start + 1800 the state is still hanging, and
    // it changes only at a check made later than that.
    EXPECT_EQ(hang->getHangTimeByNpcId(2003), 0u);
    EXPECT_FALSE(follow->isFirstShowHangPetHint());

    user->setTestInternetTime(kStart + 1801);
    tick(hang);
    EXPECT_EQ(hang->getHangStateByNpcId(2003), HangPetInfo::kFinished);
    EXPECT_TRUE(hang->hasHangPetFinish());
    EXPECT_TRUE(follow->isFirstShowHangPetHint());
}

// With no time set, both start and now are 0, so the time left stays 0 + 1800 - 0 = 1800 and a
// second of frames finishes nothing.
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
    // 2005 has no row in hang_pet, yet it still gets a record. It shares pet 7 with 2003, so the
    // next call drops 2003 and keeps 2005.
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
    // Each record is character, state, pet id and start time. 2004 was only chosen, so its start
    // is 0; 2005 went back to chosen when stopped but keeps the start it was given.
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
    // Seven numbers make one whole record of four; the three left over lack a start time and are
    // dropped, although the count says 3.
    file->setStringItem("hang_pet_values", "2003#2#7#100#2004#3#8");
    file->writeMd5();
    HangPetManager* hang = HangPetManager::createInstance();
    ASSERT_EQ(hang->getHangInfos().size(), 1u);
    EXPECT_EQ(hang->getHangInfoByNpcId(2003)->petWaterId, 7u);
}

// The time left is start + span - now, held at zero. For 2004 ten minutes in, that is 3600 - 600 =
// 3000; 90000 seconds after the start, 2003 must give 0 and not a wrapped unsigned number.
TEST_F(HangPetManagerTest, TheTimeLeftCountsOnlyAHangingRecordDownToZero) {
    // Character 2003 keeps a pet 30 minutes, 2004 an hour.
    struct Case {
        const char* name;
        unsigned npcId;
        bool hanging;    // else only chosen
        unsigned start;  // internet time when the pet was left (0: none known)
        unsigned now;    // internet time when asked
        unsigned left;
    } cases[] = {
        {"just started", 2003, true, kStart, kStart, 1800},
        {"ten minutes in", 2003, true, kStart, kStart + 600, 1200},
        {"an hour's spot ten minutes in", 2004, true, kStart, kStart + 600, 3000},
        {"at its end", 2003, true, kStart, kStart + 1800, 0},
        {"long past its end", 2003, true, kStart, kStart + 90000, 0},
        {"chosen, not hanging", 2003, false, kStart, kStart, 0},
        {"no internet time yet: start plus span", 2003, true, 0, 0, 1800},
        {"no record", 2999, false, 0, kStart, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HangPetManager* hang = HangPetManager::createInstance();
        // Set before the pet is added, because the record takes its start from the internet time
        // of that moment.
        user->setTestInternetTime(c.start);
        if (c.hanging)
            hang->addHangPet(c.npcId, 7);
        else if (c.npcId != 2999)
            hang->prepareHangPet(c.npcId, 7);
        user->setTestInternetTime(c.now);
        EXPECT_EQ(hang->getHangTimeByNpcId(c.npcId), c.left);
        HangPetManager::deleteInstance();
    }
}

TEST_F(HangPetManagerTest, RowsAreReadOncePerCharacterAndAMissingOneIsZerosToldOnce) {
    HangPetManager* hang = HangPetManager::createInstance();
    const HangPetDbInfo row = hang->getHangDbInfo(2004);
    EXPECT_EQ(row.npcid, 2004u);
    EXPECT_EQ(row.reward_item, 19002u);
    EXPECT_EQ(row.reward_count, 1);
    EXPECT_EQ(row.hang_munites, 60);

    // Capturing starts after the good row was read, so the lines compared below come from the
    // missing one alone. Three asks giving one line show that a miss is remembered too.
    gametest::LogCapture log;
    for (int ask = 0; ask < 3; ++ask) {
        const HangPetDbInfo none = hang->getHangDbInfo(2999);
        EXPECT_EQ(none.reward_item, 0u);
        EXPECT_EQ(none.reward_count, 0);
        EXPECT_EQ(none.hang_munites, 0);
    }
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"HangPetDb: data.db hang_pet has no row 2999"}));

    package("CREATE TABLE unrelated(v INTEGER);");  // the table gone: the cached rows still answer
    // Without this reset the earlier copy of the database could still be in use, and the answer
    // below would not prove that it came from the cached row.
    Db3Reader::resetCopiedFlag();
    EXPECT_EQ(hang->getHangDbInfo(2004).reward_item, 19002u);
}

TEST_F(HangPetManagerTest, AMissingTableGivesZeroRowsAndOneLinePerCharacter) {
    package("CREATE TABLE unrelated(v INTEGER);");
    Db3Reader::resetCopiedFlag();
    HangPetManager* hang = HangPetManager::createInstance();
    gametest::LogCapture log;
    EXPECT_EQ(hang->getHangDbInfo(2003).reward_count, 0);
    EXPECT_EQ(hang->getHangDbInfo(2003).hang_munites, 0);
    EXPECT_EQ(log.lines().size(), 1u);
    // Calls the loader directly, past the manager's cache: a failed load returns false and leaves
    // the caller's 5 untouched instead of zeroing it.
    HangPetDbInfo row;
    row.npcid = 2003;
    row.reward_count = 5;
    EXPECT_FALSE(HangPetDb::loadHangPetDbInfo(row));
    EXPECT_EQ(row.reward_count, 5);
    std::vector<HangPetDbInfo> rows;
    EXPECT_FALSE(HangPetDb::loadHangPetDbInfos(rows));
    EXPECT_TRUE(rows.empty());
}

// The number of records is the smaller of the saved count and the whole groups of four in the
// list; a slot that was never saved gives none, whatever its items hold.
TEST_F(HangPetManagerTest, SavedListsGiveAsManyWholeRecordsAsBothTheCountAndTheListAllow) {
    struct Case {
        const char* name;
        bool saved;
        unsigned count;
        const char* values;
        std::vector<unsigned> npcIds;
    } cases[] = {
        {"a slot never saved", false, 2, "2003#2#7#100#2004#3#8#100", {}},
        {"the count and the list agree", true, 2, "2003#2#7#100#2004#3#8#100", {2003, 2004}},
        {"a count below the list", true, 1, "2003#2#7#100#2004#3#8#100", {2003}},
        {"a count above the list", true, 3, "2003#2#7#100#2004#3#8#100", {2003, 2004}},
        {"an empty list", true, 2, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reopens the slot for each case, so that values and the saved mark of the case before do
        // not carry over.
        SaveFile::deleteInstance();
        SaveFile* file = openSlot();
        file->setUintItem("hang_pet_count", c.count);
        file->setStringItem("hang_pet_values", c.values);
        // This call is what makes the slot count as saved; the first case leaves it out and
        // expects its otherwise valid list to be ignored.
        if (c.saved)
            file->writeMd5();
        HangPetManager* hang = HangPetManager::createInstance();
        std::vector<unsigned> npcIds;
        for (const HangPetInfo& record : hang->getHangInfos())
            npcIds.push_back(record.npcId);
        EXPECT_EQ(npcIds, c.npcIds);
        HangPetManager::deleteInstance();
    }
}

}  // namespace
