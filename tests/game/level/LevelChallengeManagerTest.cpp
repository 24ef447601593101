/*
 * Checks the challenge-level manager against a small level table: lookups by branch and mode, the
 * order in which modes open, and star states that pass through a slot's save file. The fixture
 * packages the tables before it creates the managers that read them, with the challenge manager
 * last. Tests change state through setConditionState or through save items, then ask the manager
 * for the outcome. A new session is played by deleting and recreating the manager while the
 * SaveFile instance stays, so the save items have to be ready before the recreation.
 */
#include "level/LevelChallengeManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "StoryManager.h"
#include "game/GameTestSupport.h"
#include "save/SaveFile.h"

namespace {

// In table order: branch 1 (201 to 203, opened by step 50, done), branch 3 (231 to 233, step 200, ahead) and
// branch 2 (211 and 212 without a hell mode, step 100, running). Story level 102's clear condition names step
// 50.
const char* const kChallengeSql =
    "CREATE TABLE game_config(key TEXT, value TEXT); INSERT INTO game_config VALUES('DefaultStoryId','100');"
    "CREATE TABLE story(id INTEGER, next_id INTEGER, title TEXT);"
    "INSERT INTO story VALUES (50, 100, 'a'), (100, 200, 'b'), (200, -1, 'c');"
    "CREATE TABLE level(id INTEGER, level_type INTEGER, story_limit INTEGER, chapter_id INTEGER,"
    " ui_item_index INTEGER, star_condition1 INTEGER, param1 INTEGER);"
    "INSERT INTO level VALUES (101, 1, 0, 1, 0, 2, 0), (102, 1, 0, 1, 1, 18, 50),"
    " (201, 2, 50, 1, 0, 2, 0), (202, 2, 50, 1, 1, 2, 0), (203, 2, 50, 1, 2, 2, 0),"
    " (231, 2, 200, 3, 0, 2, 0), (232, 2, 200, 3, 1, 2, 0), (233, 2, 200, 3, 2, 2, 0),"
    " (211, 2, 100, 2, 0, 2, 0), (212, 2, 100, 2, 1, 2, 0);";

class LevelChallengeManagerTest : public gametest::PackageFixture {
protected:
    void SetUp() override {
        gametest::PackageFixture::SetUp();
        package(kChallengeSql);
        LevelDb::createInstance();
        StoryManager::createInstance();
        challenges = LevelChallengeManager::createInstance();
    }
    // Deletes in the reverse order of creation. The slot file goes too, because one test saves to
    // disk and a leftover file would give a later test stored stars where it expects defaults.
    void TearDown() override {
        LevelChallengeManager::deleteInstance();
        StoryManager::deleteInstance();
        LevelDb::deleteInstance();
        SaveFile::deleteInstance();
        std::filesystem::remove(SaveFile::getSlotFilePath(0));
        gametest::PackageFixture::TearDown();
    }

    LevelChallengeManager* challenges = nullptr;
};

TEST_F(LevelChallengeManagerTest, BranchesAndModesFollowTheTable) {
    EXPECT_EQ(challenges->getLevelTotalCount(), 8);
    // Last means last in table order: 212 closes the table although 233 is the greater id.
    EXPECT_EQ(challenges->getLastLevelId(), 212u);
    // This looks at the story step, not at the mode chain: step 50 is done, so 203 counts although
    // 202 is not cleared yet.
    EXPECT_EQ(challenges->getLastEnableLevelId(), 203u);
    EXPECT_EQ(challenges->getLevelDbInfo(3, 1)->id, 232u);
    EXPECT_EQ(challenges->getLevelDbInfo(2, 2), nullptr);
    EXPECT_EQ(challenges->getLevelDbInfo(101), nullptr) << "a story level";
    EXPECT_EQ(challenges->getChapterIdByLevelId(211), 2u);
    EXPECT_EQ(challenges->getChapterIdByLevelId(101), kNoChapterId);
    std::vector<unsigned> branches;
    for (const LevelDbInfo& row : challenges->getBranchDbInfo())
        branches.push_back(row.id);
    EXPECT_EQ(branches, (std::vector<unsigned>{201, 231, 211}));
    EXPECT_EQ(challenges->getNextChapterId(1), 3u) << "the first greater branch in table order";
    EXPECT_EQ(challenges->getNextChapterId(3), kNoChapterId);
    // Level 202 waits for step 50, and story level 102 has that step in its clear condition (kind
    // 18, param 50). No story level names step 100, so 211 gets 0.
    EXPECT_EQ(challenges->getLimitLevelId(202), 102u);
    EXPECT_EQ(challenges->getLimitLevelId(211), 0u);

    struct Case {
        unsigned level, next;
    };
    // After hell the next branch's common mode; the chain ends after the last hell mode and at a missing mode.
    for (const Case& c : {Case{201, 202}, Case{202, 203}, Case{203, 231}, Case{233, 0}, Case{212, 0}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(challenges->getNextLevelId(c.level), c.next);
    }
}

TEST_F(LevelChallengeManagerTest, ModesOpenInOrderOnceTheModeBelowIsCleared) {
    EXPECT_TRUE(challenges->isLevelUnlock(201));
    EXPECT_FALSE(challenges->isLevelUnlock(211)) << "its step is running, not done";
    EXPECT_FALSE(challenges->isLevelUnlock(202));
    // Flag indexes start at 0, and flag 0 is the one that clears the level; 1 and 2 add stars
    // without opening the next mode.
    challenges->setConditionState(201, 1);
    challenges->setConditionState(201, 2);
    EXPECT_FALSE(challenges->isLevelUnlock(202)) << "stars 2 and 3 do not clear the level";
    challenges->setConditionState(201, 0);
    EXPECT_TRUE(challenges->isLevelUnlock(202));
    EXPECT_FALSE(challenges->isLevelUnlock(203));
    challenges->setConditionState(202, 0);
    EXPECT_TRUE(challenges->isLevelUnlock(203));
    // A replay sets the flags again without a second state.
    challenges->setConditionState(201, 0);
    EXPECT_EQ(challenges->getClearedLevelCount(), 2);
    EXPECT_EQ(challenges->getLevelStar(201), 3);
}

TEST_F(LevelChallengeManagerTest, StarsAndTheLastLevelComeBackInTheNextSession) {
    SaveFile* file = SaveFile::createInstance(0);
    // A group is a level id and three flags: 201 comes back with 1 + 1 + 0 = 2 stars, while 202
    // has two flags and is dropped.
    file->setStringItem("ChallengeLevelStars", "201#1#1#0#202#0#1");  // the last group incomplete
    file->setUintItem("ChallengeLastLevelId", 202);
    file->writeMd5();
    ASSERT_TRUE(file->doSave());
    LevelChallengeManager::deleteInstance();
    challenges = LevelChallengeManager::createInstance();
    EXPECT_EQ(challenges->getClearedLevelCount(), 1);
    EXPECT_EQ(challenges->getLevelStar(201), 2);
    EXPECT_TRUE(challenges->isLevelComplete(201));
    EXPECT_EQ(challenges->getRecordLastLevelId(), 202u);

    // Cleared first, so that the check below sees the request made by setRecordLastLevelId and not
    // an earlier one.
    file->setNeedSaveFlag(false);
    challenges->setRecordLastLevelId(203);
    EXPECT_TRUE(file->getNeedSaveFlag());
    challenges->setConditionState(203, 2);
    challenges->doSave(file);
    // 202 does not reappear here, which shows that its incomplete group was not kept.
    EXPECT_EQ(file->getStringItem("ChallengeLevelStars"), "201#1#1#0#203#0#0#1");
    EXPECT_EQ(file->getUintItem("ChallengeLastLevelId"), 203u);
}

TEST_F(LevelChallengeManagerTest, ANewSlotKeepsTheDefaults) {
    SaveFile* file = SaveFile::createInstance(0);
    file->setStringItem("ChallengeLevelStars", "201#1#1#0");  // never saved
    LevelChallengeManager::deleteInstance();
    challenges = LevelChallengeManager::createInstance();
    EXPECT_EQ(challenges->getClearedLevelCount(), 0);
    EXPECT_EQ(challenges->getRecordLastLevelId(), 0u);
}

}  // namespace
