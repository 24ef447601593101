/*
 * Checks story progress from the table row to the save slot. A step has up to three conditions
 * that game events count towards; the manager holds the current step, the counters and a complete
 * flag, and moves on through the row's next_id. Steps are ordered by their position in the table,
 * not by id. Tests that need saved progress prepare the SaveFile first, because StoryManager reads
 * it on creation.
 */
#include "StoryManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "base/EventLog.h"
#include "mail/MailManager.h"
#include "platform/HostCall.h"
#include "save/SaveFile.h"

namespace {

// Story order is table order: 300 comes before 100 here.
const char* const kStorySql =
    "CREATE TABLE game_config(key TEXT, value TEXT); INSERT INTO game_config VALUES('DefaultStoryId','100');"
    "CREATE TABLE story(id INTEGER, next_id INTEGER, level_id INTEGER, title TEXT, description TEXT,"
    " hint_kivi TEXT, condition_1 TEXT, condition_2 TEXT, condition_3 TEXT, post_function TEXT,"
    " hint_position TEXT, feeling TEXT);"
    "INSERT INTO story VALUES"
    "(300, 100, 0, 'First', '', '', '0', '0', '0', '', '', ''),"
    "(100, 200, 5, 'Second', 'Find the herbs.', '1001#hint_a.kivi#0#Walk on',"
    " '2#101#2#Herb by the stream', '2#101#1#Same herb again', '3#7#1#0', '2#88', '1001#4.5#6.7', 'Calm'),"
    "(200, -1, -1, 'Third', '', '1#2#3', '0', '0', '0', '', '', ''),"
    "(88888, -1, -1, 'Old end', '', '', '0', '0', '0', '', '', ''),"
    "(404050101, -1, -1, 'New end', '', '', '0', '0', '0', '', '', '');";

class StoryManagerTest : public gametest::PackageFixture {
protected:
    // The manager is not created here, so that a test can first fill a save slot or replace the
    // tables.
    void SetUp() override {
        gametest::PackageFixture::SetUp();
        package(kStorySql);
    }
    // The manager registers itself with the open slot, so it is deleted before the SaveFile.
    void TearDown() override {
        StoryManager::deleteInstance();
        SaveFile::deleteInstance();
        gametest::PackageFixture::TearDown();
    }
};

TEST_F(StoryManagerTest, RowIsReadWithItsListsAndBoundId) {
    StoryDbInfo info;
    ASSERT_TRUE(StoryDb::loadStoryDbInfo(100, info));
    EXPECT_EQ(info.id, 100u);
    EXPECT_EQ(info.nextId, 200);
    // A condition is stored as type#value#count#text, so '2#101#2#Herb by the stream' waits for
    // two events of type 2 with value 101.
    EXPECT_EQ(info.conditions[0].eventType, 2);
    EXPECT_EQ(info.conditions[0].value, 101);
    EXPECT_EQ(info.conditions[0].count, 2);
    EXPECT_STREQ(info.conditions[0].text, "Herb by the stream");
    EXPECT_STREQ(info.conditions[2].text, "");  // a text item of "0"
    EXPECT_EQ(info.postFunctionType, 2);
    EXPECT_EQ(info.postFunctionParam, 88);
    EXPECT_EQ(info.hintMapId, 1001);
    EXPECT_FLOAT_EQ(info.hintX, 4.5f);
    EXPECT_FLOAT_EQ(info.hintY, 6.0f);  // read as an integer
    // The hint list is a row of map#name pairs, so four items make two hints; the second belongs
    // to map 0.
    EXPECT_EQ(info.hints[0].mapId, 1001);
    EXPECT_STREQ(info.hints[1].kiviName, "Walk on");

    // The struct still holds row 100 at this point. A failed load must clear it, or the caller
    // would go on with the old step.
    EXPECT_FALSE(StoryDb::loadStoryDbInfo(999, info));
    EXPECT_EQ(info.id, 0u);
}

TEST_F(StoryManagerTest, OrderQueriesFollowTheTable) {
    StoryManager* story = StoryManager::createInstance();
    ASSERT_EQ(story->getCurrentStoryId(), 100u);  // the configured first step
    // Id 0 counts as a step already passed, and 300 is complete because its row stands before the
    // current one. An id that is not in the table is not complete.
    EXPECT_TRUE(story->isComplete(0u));
    EXPECT_TRUE(story->isComplete(300u));
    EXPECT_FALSE(story->isComplete(100u));
    EXPECT_FALSE(story->isComplete(200u));
    EXPECT_FALSE(story->isComplete(12345u));
    EXPECT_TRUE(story->isRunningOrComplete(100u));
    EXPECT_FALSE(story->isRunningOrComplete(200u));
    // A first argument of 0 sorts before everything, even another 0. Two ids that are both unknown
    // compare as equal.
    EXPECT_EQ(story->compareStoryId(0, 0), -1);
    EXPECT_EQ(story->compareStoryId(200, 0), 1);
    EXPECT_EQ(story->compareStoryId(300, 100), -1);  // though 300 > 100
    EXPECT_EQ(story->compareStoryId(200, 300), 1);
    EXPECT_EQ(story->compareStoryId(7, 8), 0);
    EXPECT_STREQ(story->getDbInfo(12345).title, "Second");  // unknown id: the current row
    EXPECT_EQ(story->getCurrentFeeling(), "Calm");
}

TEST_F(StoryManagerTest, OnlyTheFirstMatchingConditionCountsAnEvent) {
    StoryManager* story = StoryManager::createInstance();
    // Conditions 0 and 1 wait for the same event, 2 with value 101. The search stops at the first
    // match, so only counter 0 moves.
    story->onGameEventNotify(2, 101, 1);
    EXPECT_EQ(story->getConditionProgress(0), 1);
    EXPECT_EQ(story->getConditionProgress(1), 0);
    story->onGameEventNotify(3, 7, 1);
    EXPECT_FALSE(story->isComplete());
    story->onGameEventNotify(2, 101, 1);
    // The second condition never counts: the first one always takes the event.
    EXPECT_FALSE(story->isComplete());
    // The third condition is already met but has no text, so it gets no line in the description.
    EXPECT_EQ(story->getDescription(), "Find the herbs.\n\nHerb by the stream  2/2\nSame herb again  0/1");
    story->setCompleteDirectly();
    EXPECT_TRUE(story->isComplete());
    // Setting the step directly clears the complete flag as well as the counters; counter 0 stood
    // at 2 before.
    story->setStoryIdDirectly(200);
    EXPECT_FALSE(story->isComplete());
    EXPECT_EQ(story->getConditionProgress(0), 0);
}

TEST_F(StoryManagerTest, StepWithoutConditionsIsNotCompletedByEvents) {
    StoryManager* story = StoryManager::createInstance();
    story->setStoryIdDirectly(300);
    // An empty condition is stored as '0', so an event of type 0 and value 0 is the one that could
    // match it by mistake. It must not complete the step.
    story->onGameEventNotify(0, 0, 5);
    story->onGameEventNotify(2, 101, 1);
    EXPECT_FALSE(story->isComplete());
}

TEST_F(StoryManagerTest, HintOfAMapFallsBackToMapZero) {
    StoryManager* story = StoryManager::createInstance();
    EXPECT_EQ(story->getHintKivi(1001), "hint_a.kivi");
    // Map 42 has no hint of its own, so the entry for map 0 answers for it.
    EXPECT_EQ(story->getHintKivi(42), "Walk on");
    EXPECT_EQ(story->getHintKivi(0), "Walk on");
    story->setStoryIdDirectly(200);  // "1#2#3": an odd list gives no hints
    EXPECT_EQ(story->getHintKivi(1), "");
    EXPECT_EQ(story->getHintKivi(0), "");
}

TEST_F(StoryManagerTest, UnknownCurrentStepMakesEveryStepComplete) {
    StoryManager* story = StoryManager::createInstance();
    story->setStoryIdDirectly(999);
    // An id without a row leaves no current step and reads as 0. The story then counts as
    // finished, so step 200 is complete without having been reached.
    EXPECT_EQ(story->getCurrentStoryId(), 0u);
    EXPECT_TRUE(story->isComplete(200u));
    EXPECT_TRUE(story->isRunningOrComplete(200u));
}

TEST_F(StoryManagerTest, SavedStepAndCountersAreLoadedButTheStepIsNotCompleteYet) {
    SaveFile* file = SaveFile::createInstance(0);
    file->setUintItem("StoryId", 100);
    file->setStringItem("StoryConditions", "2#0");
    // Writing the checksum marks the slot as saved; without it the manager ignores these keys and
    // starts at the configured step.
    file->writeMd5();
    StoryManager* story = StoryManager::createInstance();
    EXPECT_EQ(story->getCurrentStoryId(), 100u);
    EXPECT_EQ(story->getConditionProgress(0), 2);
    EXPECT_EQ(story->getConditionProgress(2), 0);  // fewer numbers leave the rest 0
    EXPECT_FALSE(story->isComplete());
    // Registered with the open slot; writes its keys back.
    ASSERT_EQ(file->getSavableModules().size(), 1u);
    // The event adds to the counters that were loaded, so the save turns "2#0" into "2#0#1", with
    // all three counters written out.
    story->onGameEventNotify(3, 7, 1);
    story->doSave(file);
    EXPECT_EQ(file->getUintItem("StoryId"), 100u);
    EXPECT_EQ(file->getStringItem("StoryConditions"), "2#0#1");
}

TEST_F(StoryManagerTest, NewSlotStartsAtTheConfiguredStep) {
    SaveFile::createInstance(1)->setUintItem("StoryId", 300);  // never saved: the keys are not read
    EXPECT_EQ(StoryManager::createInstance()->getCurrentStoryId(), 100u);
}

// A slot of version 1.3 that stopped at the former last step 88888 is moved to 404050101 on
// loading. The same step in a 1.4 slot stays where it is.
TEST_F(StoryManagerTest, VersionOneThreeEndStepMovesOn) {
    struct Case {
        const char* version;
        unsigned expected;
    } cases[] = {{"1.3", 404050101u}, {"1.4", 88888u}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        SaveFile* file = SaveFile::createInstance(0);
        file->setUintItem("StoryId", 88888);
        file->writeMd5();
        file->setDbItem("version", c.version);
        ASSERT_EQ(file->getVersion(), c.version);
        EXPECT_EQ(StoryManager::createInstance()->getCurrentStoryId(), c.expected);
        // Both cases use slot 0. The manager, the open save and the file on disk must all go, or
        // the second case would start from what the first one left.
        StoryManager::deleteInstance();
        SaveFile::deleteInstance();
        std::filesystem::remove(SaveFile::getSlotFilePath(0));
    }
}

TEST_F(StoryManagerTest, TheNextStepIsReadFromTheTableWithItsProgressClearedAndItsMailSent) {
    // Step 100 sends mail 5 when it is done.
    package(std::string(kStorySql) +
            "ALTER TABLE story ADD COLUMN mailId INTEGER; UPDATE story SET mailId = 5 WHERE id = 100;"
            "CREATE TABLE mail(id INTEGER, sender TEXT, title TEXT, content TEXT, sourceType INTEGER,"
            " item1 INTEGER, item2 INTEGER, item3 INTEGER, item_count1 INTEGER, item_count2 INTEGER,"
            " item_count3 INTEGER);"
            "INSERT INTO mail VALUES(5, 'Elder', 'Well done', 'Text', 1, 0, 0, 0, 0, 0, 0);");
    // The mail manager has to exist before the step changes, as the mail is delivered into it.
    MailManager* mails = MailManager::createInstance();
    std::vector<std::string> events;
    auto host = std::make_shared<ox::ScriptedHostBackend>();
    host->define("com/brindlework/orvix/Orvix", "MobclickAgentEvents",
                 "(Ljava/lang/String;[Ljava/lang/String;[Ljava/lang/String;)V",
                 [&events](const std::vector<ox::HostValue>& args) {
                     std::string text = args.at(0).s;
                     for (size_t i = 0; i < args.at(1).array.size(); ++i)
                         text += " " + args.at(1).array[i] + "=" + args.at(2).array.at(i);
                     events.push_back(text);
                     return ox::HostValue::none();
                 });
    ox::HostCall::setBackend(host);
    ox::EventLog::clear();
    StoryManager* story = StoryManager::createInstance();
    // Two plus one gives 3 although the condition needs 2: counters are not capped at the required
    // count.
    story->onGameEventNotify(2, 101, 2);
    story->onGameEventNotify(2, 101, 1);
    ASSERT_EQ(story->getConditionProgress(0), 3);

    // The other two conditions are still open, so gotoNextStoryId does not check for completion;
    // the caller decides when to move on.
    EXPECT_EQ(story->gotoNextStoryId(), 200u);
    EXPECT_EQ(story->getCurrentStoryId(), 200u);
    EXPECT_STREQ(story->getDbInfo().title, "Third");
    EXPECT_EQ(story->getConditionProgress(0), 0);
    EXPECT_FALSE(story->isComplete());
    // One event is reported, and it names the step entered, 200, not the one left.
    EXPECT_EQ(events, (std::vector<std::string>{"story level=1 storyId=200"}));
    ASSERT_EQ(mails->getMailCount(), 1);
    EXPECT_EQ(mails->getMails()[0].id, 5u);
    EXPECT_STREQ(mails->getMails()[0].title, "Well done");

    // Past the end of the story: no step.
    EXPECT_EQ(story->gotoNextStoryId(), 0u);
    EXPECT_EQ(mails->getMailCount(), 1);
    MailManager::deleteInstance();
    // The scripted backend writes into the local `events` by reference, so it is removed before
    // that vector goes out of scope.
    ox::HostCall::setBackend(nullptr);
}

TEST_F(StoryManagerTest, ChapterQueriesAndTheNextBattleLevelGoByTablePosition) {
    // Table order 30, 10, 20, 25, 15, 40: step 15 ends the story's levels, 40 stands behind that end.
    package(
        "CREATE TABLE game_config(key TEXT, value TEXT); INSERT INTO game_config VALUES('DefaultStoryId','10');"
        "CREATE TABLE story(id INTEGER, next_id INTEGER, chapter_id INTEGER, level_id INTEGER);"
        "INSERT INTO story VALUES (30, 10, 1, 0), (10, 20, 1, 5), (20, 25, 2, 0), (25, 15, 2, 7),"
        " (15, 40, 2, -1), (40, -1, 3, 9);");
    StoryManager* story = StoryManager::createInstance();
    EXPECT_EQ(story->getStoryChapterId(25), 2);
    EXPECT_EQ(story->getStoryChapterId(999), 0);
    // The count covers the chapter's rows before the given step and leaves out the step itself.
    // For chapter 2 and step 15 these are 20 and 25; for step 20 there are none.
    EXPECT_EQ(story->getStoryTaskCountByChapter(1, 10), 1);  // 30 only, though its id is higher
    EXPECT_EQ(story->getStoryTaskCountByChapter(2, 15), 2);
    EXPECT_EQ(story->getStoryTaskCountByChapter(2, 20), 0);
    // From 30 the walk passes level 0 and finds 5 at step 10; from 20 it finds 7 at step 25. Step
    // 15 holds the -1 itself, so it gives 0. Step 40 has level 9, yet also gives 0 because the -1
    // stands before it.
    struct Case {
        unsigned step;
        int level;
    };
    // From the step on; a -1 before the current step stops the walk as well.
    for (const Case& c : {Case{30, 5}, Case{10, 5}, Case{20, 7}, Case{15, 0}, Case{40, 0}}) {
        SCOPED_TRACE(c.step);
        story->setStoryIdDirectly(c.step);
        EXPECT_EQ(story->getNextBattleLevelId(), c.level);
    }
}

TEST_F(StoryManagerTest, ANewSlotSavesTheFirstStepWithZeroCounters) {
    SaveFile* file = SaveFile::createInstance(0);
    StoryManager* story = StoryManager::createInstance();
    // The counters are written as three numbers even when nothing has happened yet, and the
    // complete flag is written as 0 instead of being left out.
    story->doSave(file);
    EXPECT_EQ(file->getUintItem("StoryId"), 100u);
    EXPECT_EQ(file->getStringItem("StoryConditions"), "0#0#0");
    EXPECT_EQ(file->getUintItem("StoryComplete"), 0u);
}

// Completion is taken from the saved flag and not worked out again from the counters. All cases
// store 2, 1 and 1, which meet the conditions, yet only the one with the flag set to 1 loads as
// complete.
TEST_F(StoryManagerTest, OnlyAStepSavedCompleteIsCompleteAfterTheReload) {
    struct Case {
        const char* name;
        const char* counters;
        int savedFlag;  // -1: no "StoryComplete" key, as in a slot of an older version
        bool complete;
    };
    // Step 100 needs 2, 1 and 1: its counters are met in every case.
    for (const Case& c : {Case{"saved complete", "2#1#1", 1, true}, Case{"flag unset", "2#1#1", 0, false},
                          Case{"older slot", "2#1#1", -1, false}}) {
        SCOPED_TRACE(c.name);
        SaveFile* file = SaveFile::createInstance(0);
        file->setUintItem("StoryId", 100);
        file->setStringItem("StoryConditions", c.counters);
        // With -1 the key is not written at all, which must read the same as a flag of 0.
        if (c.savedFlag >= 0)
            file->setUintItem("StoryComplete", static_cast<unsigned>(c.savedFlag));
        file->writeMd5();
        StoryManager* story = StoryManager::createInstance();
        EXPECT_EQ(story->isComplete(), c.complete);
        // What it saves reloads the same way.
        story->doSave(file);
        // A slot that had no flag gets one here: doSave writes 0 for it, so the next load gives
        // the same answer.
        EXPECT_EQ(file->getUintItem("StoryComplete"), c.complete ? 1u : 0u);
        StoryManager::deleteInstance();
        SaveFile::deleteInstance();
        std::filesystem::remove(SaveFile::getSlotFilePath(0));
    }
}

TEST_F(StoryManagerTest, AStepCompletedBeforeTheSaveIsCompleteInTheNextSession) {
    // The hero reached the level the step waits for (an event that adds 0 and cannot recur), then the game
    // was saved and left.
    package(std::string(kStorySql) + "UPDATE story SET condition_1 = '6#5#0#Reach level 5', condition_2 = '0',"
                                     " condition_3 = '0' WHERE id = 100;");
    SaveFile* file = SaveFile::createInstance(0);
    file->setUintItem("StoryId", 100);
    file->writeMd5();
    StoryManager* story = StoryManager::createInstance();
    // The condition needs a count of 0, so the counter reads 0 both before and after the event. It
    // is the arrival of the event that completes the step, and only the saved flag can carry that
    // over.
    story->onGameEventNotify(6, 5, 0);
    ASSERT_TRUE(story->isComplete());
    story->doSave(file);
    // The SaveFile stays open, so the new manager reads exactly the keys that doSave has just
    // written.
    StoryManager::deleteInstance();
    EXPECT_TRUE(StoryManager::createInstance()->isComplete());
}

}  // namespace
