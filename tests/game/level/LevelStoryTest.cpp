/*
 * Checks the common and elite level models that LevelManager hands out: their rows and chapters,
 * stars and clearing, the rules that open levels, and what a slot's save file brings back. The
 * fixture packages the tables and creates LevelDb, StoryManager and LevelManager in that order.
 * Session tests save and then call reopen(), which drops the managers and the save file from
 * memory, so that what they read afterwards comes from disk. Elite rules lean on the common
 * model's state, so several tests clear common levels first.
 */
#include "level/LevelStory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "StoryManager.h"
#include "game/GameTestSupport.h"
#include "level/LevelManager.h"
#include "save/SaveFile.h"

namespace {

// Common chapter 1 (levels 101, 102) and chapter 2 (103, which needs hero level 3); elite chapter 1 (401,
// 402) and 2 (403). Story order 50, 100 (a new game's step), 200: level 103's step 200 is still ahead.
const char* const kLevelSql =
    "CREATE TABLE game_config(key TEXT, value TEXT); INSERT INTO game_config VALUES('DefaultStoryId','100');"
    "CREATE TABLE story(id INTEGER, next_id INTEGER, title TEXT);"
    "INSERT INTO story VALUES (50, 100, 'a'), (100, 200, 'b'), (200, -1, 'c');"
    "CREATE TABLE level(id INTEGER, level_type INTEGER, story_limit INTEGER, chapter_id INTEGER,"
    " ui_item_index INTEGER, unlock_lv INTEGER, chapter_title TEXT);"
    "INSERT INTO level VALUES (101, 1, 50, 1, 0, 1, 'Leaving home'), (401, 4, 0, 1, 0, 1, 'Night'),"
    " (102, 1, 100, 1, 1, 1, 'Leaving home'), (402, 4, 0, 1, 1, 1, 'Night'),"
    " (103, 1, 100, 2, 0, 3, 'Beyond'), (403, 4, 0, 2, 0, 1, 'Night beyond'), (201, 2, 0, 1, 0, 0, '');"
    "CREATE TABLE chapter_award(id INTEGER, item1 INTEGER, item2 INTEGER, item3 INTEGER, count1 INTEGER,"
    " count2 INTEGER, count3 INTEGER, star1 INTEGER, star2 INTEGER, star3 INTEGER, jingying INTEGER);"
    "INSERT INTO chapter_award VALUES (1, 40001, 90001, 80001, 3, 500, 10, 2, 4, 6, 0),"
    " (2, 40002, 0, 0, 1, 0, 0, 1, 2, 3, 0), (1, 60001, 0, 0, 5, 0, 0, 2, 4, 6, 1);";

class LevelStoryTest : public gametest::PackageFixture {
protected:
    void SetUp() override {
        gametest::PackageFixture::SetUp();
        package(kLevelSql);
        LevelDb::createInstance();
        StoryManager::createInstance();
        levels = LevelManager::createInstance();
    }
    void TearDown() override {
        // The level manager goes before the story and the table it was built on. The slot file is
        // removed as well, since a saved slot would bring its stars into the next test.
        LevelManager::deleteInstance();
        StoryManager::deleteInstance();
        LevelDb::deleteInstance();
        SaveFile::deleteInstance();
        std::filesystem::remove(SaveFile::getSlotFilePath(0));
        gametest::PackageFixture::TearDown();
    }

    // A new session of the slot: the save file and the managers made again.
    void reopen() {
        LevelManager::deleteInstance();
        StoryManager::deleteInstance();
        SaveFile::deleteInstance();
        // The save file has to exist before the managers are made, so that they can find the
        // slot's state. LevelDb stays, because its table does not change between sessions.
        SaveFile::createInstance(0);
        StoryManager::createInstance();
        levels = LevelManager::createInstance();
    }

    LevelManager* levels = nullptr;
};

TEST_F(LevelStoryTest, TheModelsHoldTheirKindsRowsInTableOrder) {
    LevelStory* common = levels->getCommonLevelStory();
    LevelStory* elite = levels->getEliteLevelStory();
    EXPECT_EQ(levels->getCommonLevelStory(), common) << "made once";
    // Three rows for each kind; challenge level 201 belongs to neither model.
    EXPECT_EQ(common->getLevelTotalCount(), 3);
    EXPECT_EQ(elite->getLevelTotalCount(), 3);
    std::vector<StoryChapterDbInfo> chapters;
    elite->getChapterDbInfos(chapters);
    // Of the three award rows one is marked elite, so elite chapter 2 has levels but no award
    // record.
    ASSERT_EQ(chapters.size(), 1u);
    EXPECT_EQ(chapters[0].items[0], 60001);
    EXPECT_EQ(common->getChapterDbInfo(2)->stars[2], 3);
    EXPECT_EQ(common->getChapterDbInfo(5), nullptr);

    EXPECT_EQ(common->getChapterIdByLevelId(103), 2u);
    EXPECT_EQ(common->getChapterIdByLevelId(401), kNoChapterId);
    // The two directions mark the end differently: no previous level is 0, while no next level is
    // -1, which is also the answer for an unknown id.
    EXPECT_EQ(common->getPreviousLevelId(101), 0u);
    EXPECT_EQ(common->getPreviousLevelId(103), 102u);
    // Level 401 stands between 101 and 102 in the table and is skipped, because it is of the other
    // kind.
    EXPECT_EQ(common->getNextLevelId(101), 102);
    EXPECT_EQ(common->getNextLevelId(103), -1);
    EXPECT_EQ(common->getNextLevelId(999), -1);
    EXPECT_EQ(common->getLevelDbInfo(1, 1)->id, 102u);
    EXPECT_EQ(common->getLevelDbInfo(2, 1), nullptr);
    EXPECT_EQ(common->getNeedStoryId(102), 100u);
    // The second form takes chapter and position: chapter 2, position 0 is level 103, which needs
    // step 100.
    EXPECT_EQ(common->getNeedStoryId(2, 0), 100u);
    EXPECT_EQ(common->getNeedStoryId(999), 0u);
    EXPECT_STREQ(common->getChapterTitle(2), "Beyond");
    EXPECT_EQ(common->getChapterTitle(7), nullptr);

    EXPECT_EQ(levels->getSectionCountByChapterId(1), 2);
    EXPECT_EQ(levels->getPreviousChapterId(1), kNoChapterId);
    EXPECT_EQ(levels->getPreviousChapterId(2), 1u);
    EXPECT_EQ(levels->getNextChapterId(1), 2u);
    EXPECT_EQ(levels->getNextChapterId(2), kNoChapterId);
}

TEST_F(LevelStoryTest, StarsCountTheSetFlagsAndTheFirstFlagClearsTheLevel) {
    LevelStory* common = levels->getCommonLevelStory();
    // 101 gets flags 0 and 2, and 102 gets flags 1 and 2. Both have two stars, 2 + 2 = 4 for the
    // chapter, but 101 alone is cleared because flag 0 decides that.
    common->setConditionState(101, 0, true);
    common->setConditionState(101, 2, true);
    common->setConditionState(102, 1, true);
    common->setConditionState(102, 2, true);
    common->setConditionState(102, 3, true);  // no such flag
    EXPECT_EQ(common->getLevelStar(101), 2);
    EXPECT_TRUE(common->isLevelComplete(101));
    EXPECT_EQ(common->getLevelStar(102), 2);
    EXPECT_FALSE(common->isLevelComplete(102));
    EXPECT_EQ(common->getLevelStar(103), 0);
    EXPECT_EQ(common->getLevelStarByChapterId(1), 4);
    // Counts cleared levels, not stars.
    EXPECT_EQ(common->getTotalProcessPercent(), 33);  // 1 of 3, truncated
    EXPECT_FALSE(levels->isCommonChapterComplete(1));
    EXPECT_TRUE(levels->isCommonChapterComplete(9)) << "a chapter without levels";
    EXPECT_EQ(levels->getLastEnableChapterId(), 1u);

    common->setConditionState(102, 0, true);
    EXPECT_TRUE(levels->isCommonChapterComplete(1));
    // Chapter 1 is now done, so chapter 2 is enabled. The chapter does not look at the hero level
    // that its level 103 still asks for.
    EXPECT_EQ(levels->getLastEnableChapterId(), 2u);
    EXPECT_TRUE(levels->isCommonChapterUnlock(2));
    common->completeAllLevels();
    EXPECT_EQ(common->getTotalProcessPercent(), 100);
    EXPECT_EQ(levels->getLastEnableChapterId(), 2u) << "all done: the last common level's chapter";

    EXPECT_FALSE(common->getRewardState(2, 1));
    common->setRewardState(2, 1);
    EXPECT_TRUE(common->getRewardState(2, 1));
    EXPECT_FALSE(common->getRewardState(1, 0));
    // Keep this in mind when counting records: a question about an unknown chapter answers false
    // and still adds an entry.
    EXPECT_EQ(common->getRewardStates().size(), 2u);  // asking made chapter 1's record too
}

TEST_F(LevelStoryTest, CommonLevelsOpenWithTheirStoryStepAndHeroLevel) {
    LevelStory* common = levels->getCommonLevelStory();
    EXPECT_TRUE(common->isLevelUnlock(101));   // step 50 done
    EXPECT_TRUE(common->isLevelUnlock(102));   // step 100 running
    EXPECT_FALSE(common->isLevelUnlock(103));  // hero level 1 of 3
    EXPECT_EQ(common->getLastEnableLevelId(), 102u);
    // Moves the story back: step 50 is now the running one and 100 lies ahead. 101 stays open
    // because a running step is enough for common levels, unlike for challenge branches.
    StoryManager::getInstance()->setStoryIdDirectly(50);
    EXPECT_FALSE(common->isLevelUnlock(102));
    EXPECT_EQ(common->getLastEnableLevelId(), 101u);
}

TEST_F(LevelStoryTest, EliteLevelsOpenAfterTheCommonChapterUpToTheLastOneEnabled) {
    LevelStory* common = levels->getCommonLevelStory();
    LevelStory* elite = levels->getEliteLevelStory();
    EXPECT_FALSE(elite->isLevelUnlock(401)) << "common chapter 1 not done";
    EXPECT_EQ(elite->getLastEnableLevelId(), 0u);
    // Elite chapter 1 opens when both common levels of chapter 1 are cleared. Until then the last
    // enabled elite level is 0.
    common->setConditionState(101, 0, true);
    common->setConditionState(102, 0, true);
    struct Case {
        unsigned stored;  // 0: as a first request finds it
        bool open401, open402, open403;
    };
    // The stored id is the last open level in table order: 402 opens 401 and 402. The constant
    // lifts that limit but not the chapter rule, so 403 stays closed, and 777, which no elite row
    // has, opens nothing.
    for (const Case& c : {Case{0, true, false, false}, Case{402, true, true, false},
                          Case{LevelStory::kAllEliteLevelsOpen, true, true, false}, Case{777, false, false, false}}) {
        SCOPED_TRACE(c.stored);
        // Set again in each round, because asking with a stored 0 replaces it by the first elite
        // level.
        elite->setLastEnableEliteLevelId(c.stored);
        EXPECT_EQ(elite->isLevelUnlock(401), c.open401);
        EXPECT_EQ(elite->isLevelUnlock(402), c.open402);
        EXPECT_EQ(elite->isLevelUnlock(403), c.open403) << "common chapter 2 not done";
    }
    elite->setLastEnableEliteLevelId(0);
    EXPECT_EQ(elite->getLastEnableLevelId(), 401u) << "the first elite level is stored";
    EXPECT_TRUE(elite->isLevelUnlock(999)) << "a level the model lacks counts as open";
}

TEST_F(LevelStoryTest, FlagsAndTheLastEliteLevelComeBackInTheNextSession) {
    SaveFile* file = SaveFile::createInstance(0);
    file->writeMd5();
    reopen();
    LevelStory* common = levels->getCommonLevelStory();
    LevelStory* elite = levels->getEliteLevelStory();
    common->setConditionState(102, 1, true);
    common->setConditionState(101, 0, true);
    common->setRewardState(1, 2);
    elite->setConditionState(402, 0, true);
    // After the last elite level: -1, which the slot stores as an unsigned number.
    elite->setLastEnableEliteLevelId(static_cast<unsigned>(elite->getNextLevelId(403)));
    // The strings below are read after this call, because saving is what makes the models write
    // their states into the items.
    ASSERT_TRUE(SaveFile::getInstance()->doSave());
    file = SaveFile::getInstance();
    // Groups follow the order in which levels first got a flag, so 102 stands before 101. In the
    // reward string the id is the chapter: reward 2 of chapter 1 gives 1#0#0#1.
    EXPECT_EQ(file->getStringItem("CommonStoryLevelStars"), "102#0#1#0#101#1#0#0");
    EXPECT_EQ(file->getStringItem("CommonRewardReceiveState"), "1#0#0#1");
    EXPECT_EQ(file->getStringItem("EliteStoryLevelStars"), "402#1#0#0");
    EXPECT_EQ(file->getStringItem("EliteRewardReceiveState"), "");
    EXPECT_EQ(file->getUintItem("LastEnableEliteLevelId"), 4294967295u);

    // The save file instance is dropped and made again, so the states below come from the file on
    // disk.
    reopen();
    common = levels->getCommonLevelStory();
    EXPECT_EQ(common->getLevelStars().size(), 2u);
    EXPECT_TRUE(common->getConditionState(102, 1));
    EXPECT_TRUE(common->isLevelComplete(101));
    EXPECT_TRUE(common->getRewardState(1, 2));
    // Level 102 came back with its second flag alone. Its clear flag completes common chapter 1,
    // without which 402 would stay closed whatever the stored id says.
    common->setConditionState(102, 0, true);
    EXPECT_TRUE(levels->getEliteLevelStory()->isLevelUnlock(402)) << "-1 still opens every elite level";
    EXPECT_EQ(levels->getEliteLevelStory()->getLastEnableLevelId(), LevelStory::kAllEliteLevelsOpen);
}

TEST_F(LevelStoryTest, AModelMadeLateFindsItsKeysAsTheSlotHeldThem) {
    SaveFile* file = SaveFile::createInstance(0);
    // Level 102 has two of its three flags and is left out when the model reads the string.
    file->setStringItem("CommonStoryLevelStars", "101#1#1#0#102#1#0");  // the last group incomplete
    file->setStringItem("EliteStoryLevelStars", "401#1#0#0");
    file->setUintItem("LastEnableEliteLevelId", 402);
    file->writeMd5();
    ASSERT_TRUE(file->doSave());
    reopen();
    // Saves collected before the elite model is asked for keep its keys as they were.
    levels->getCommonLevelStory();
    // The elite model has not been asked for in this session, so this save has nothing of its to
    // write and must leave its two keys untouched.
    ASSERT_TRUE(SaveFile::getInstance()->doSave());
    reopen();
    EXPECT_EQ(SaveFile::getInstance()->getStringItem("EliteStoryLevelStars"), "401#1#0#0");
    // The common model did exist, so its key was written anew from what it had read, without the
    // incomplete group.
    EXPECT_EQ(SaveFile::getInstance()->getStringItem("CommonStoryLevelStars"), "101#1#1#0");
    LevelStory* elite = levels->getEliteLevelStory();
    EXPECT_TRUE(elite->isLevelComplete(401));
    EXPECT_EQ(elite->getLastEnableLevelId(), 402u);
    LevelStory* common = levels->getCommonLevelStory();
    EXPECT_EQ(common->getLevelStar(101), 2);
    EXPECT_EQ(common->getLevelStar(102), 0);
}

TEST_F(LevelStoryTest, ANewSlotHasNoStarStates) {
    // The item is set in memory and no doSave follows, so reopen() throws it away together with
    // the instance.
    SaveFile::createInstance(0)->setStringItem("CommonStoryLevelStars", "101#1#1#1");  // never saved
    reopen();
    EXPECT_EQ(levels->getCommonLevelStory()->getLevelStars().size(), 0u);
}

}  // namespace
