/*
 * Provides the tables and the managers that tests of the level screens share. levelTables()
 * describes a small world of story steps, common, elite and challenge levels and chapter awards,
 * and the fixture writes it into the package's data.db before creating the managers that read it.
 * Tests then move the story or call clear() to reach a state, and use logged() and shown() to see
 * what a screen did. Managers are shared instances, so TearDown takes down the scene before it
 * deletes them.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "GameTutorial/TutorailManager.h"
#include "HeroDataCenter.h"
#include "LockUiManager.h"
#include "StoryManager.h"
#include "User.h"
#include "base/EventLog.h"
#include "game/GameTestSupport.h"
#include "game/kiv/KivToolkitTestSupport.h"
#include "level/LevelChallengeManager.h"
#include "level/LevelDb.h"
#include "level/LevelManager.h"
#include "save/SaveFile.h"

namespace levelscreentest {

// Story 4010101 (a new game) to 4010106; the branch line opens with 4010103. Common chapter 1 (levels 101,
// 102), 2 (103, 104, the second needing hero level 99) and 3 (105, behind step 4010104); elite chapter 1 (401,
// 402) and 2 (403); challenge branches 1 (201 to 203, after step 4010103), 2 (211 to 213, after 4010105, which
// level 104's clear condition names) and 3 (221, after a step the story lacks).
inline std::string levelTables() {
    // The level_type column is 1 for common, 2 for challenge and 4 for elite levels. Common and
    // elite rows are mixed on purpose of order: 101, 401, 102, 402, so a model has to pick its own
    // kind while it keeps table order. Star goals follow the chapter's size: chapter 1 has two
    // levels with three stars, so its goals are 2, 4 and 6, while common chapter 3 has one level
    // and uses 1, 2 and 3. In chapter_award the last column is 1 for the elite rows, so the same
    // chapter id can stand there twice.
    return "BEGIN;"
           "CREATE TABLE game_config(key TEXT, value TEXT);"
           "INSERT INTO game_config VALUES('DefaultStoryId','4010101');"
           "CREATE TABLE story(id INTEGER, next_id INTEGER, chapter_id INTEGER, level_id INTEGER, title TEXT);"
           "INSERT INTO story VALUES (4010101, 4010102, 1, 0, 'a'), (4010102, 4010103, 1, 101, 'b'),"
           " (4010103, 4010104, 1, 102, 'c'), (4010104, 4010105, 2, 105, 'd'), (4010105, 4010106, 2, 0, 'e'),"
           " (4010106, -1, 2, 0, 'f');"
           "CREATE TABLE lock_ui(ui_entry_id TEXT, unlock_level INTEGER);"
           "INSERT INTO lock_ui VALUES ('BranchLineButton', 4010103);"
           "CREATE TABLE level(id INTEGER, level_type INTEGER, level_sub_type INTEGER, map_id INTEGER,"
           " story_limit INTEGER, chapter_id INTEGER, ui_item_index INTEGER, hero_id INTEGER, unlock_lv INTEGER,"
           " title TEXT, icon TEXT, description TEXT, section_title TEXT, chapter_title TEXT,"
           " star_condition1 INTEGER, param1 INTEGER, param2 INTEGER, star_condition2 INTEGER, param3 INTEGER,"
           " param4 INTEGER, star_condition3 INTEGER, param5 INTEGER, param6 INTEGER,"
           " level_star_condition TEXT);"
           "INSERT INTO level VALUES"
           " (101, 1, 0, 10101, 4010101, 1, 0, 0, 1, 'Path', '', '', 'The path', 'One', 2,0,0, 5,0,0, 16,0,0, ''),"
           " (401, 4, 0, 40101, 0, 1, 0, 0, 1, 'Path night', '', '', 'Night path', 'One', 2,0,0, 3,0,0, 7,0,0, ''),"
           " (102, 1, 0, 10201, 4010102, 1, 1, 0, 1, 'Oak', '', '', 'The oak', 'One', 2,0,0, 5,0,0, 16,0,0, ''),"
           " (402, 4, 0, 40201, 0, 1, 1, 0, 1, 'Oak night', '', '', 'Night oak', 'One', 2,0,0, 3,0,0, 7,0,0, ''),"
           " (103, 1, 0, 10301, 4010103, 2, 0, 0, 1, 'Ford', '', '', 'The ford', 'Two', 2,0,0, 5,0,0, 16,0,0, ''),"
           " (104, 1, 0, 10401, 4010103, 2, 1, 0, 99, 'Bridge', '', '', 'The bridge', 'Two', 18,4010105,0, 5,0,0,"
           "  16,0,0, ''),"
           " (403, 4, 0, 40301, 0, 2, 0, 0, 1, 'Ford night', '', '', 'Night ford', 'Two', 2,0,0, 3,0,0, 7,0,0, ''),"
           " (105, 1, 0, 10501, 4010104, 3, 0, 0, 1, 'Cave', '', '', 'The cave', 'Three', 2,0,0, 5,0,0, 16,0,0,"
           "  ''),"
           " (201, 2, 0, 20101, 4010103, 1, 0, 0, 0, 'Trial', '', '', '', '', 2,0,0, 5,0,0, 16,0,0, '3'),"
           " (202, 2, 0, 20201, 4010103, 1, 1, 0, 0, 'Trial hard', '', '', '', '', 2,0,0, 5,0,0, 16,0,0, '3'),"
           " (203, 2, 0, 20301, 4010103, 1, 2, 0, 0, 'Trial hell', '', '', '', '', 2,0,0, 5,0,0, 16,0,0, '3'),"
           " (211, 2, 0, 21101, 4010105, 2, 0, 0, 0, 'Tides', '', '', '', '', 2,0,0, 5,0,0, 16,0,0, '3'),"
           " (212, 2, 0, 21201, 4010105, 2, 1, 0, 0, 'Tides hard', '', '', '', '', 2,0,0, 5,0,0, 16,0,0, '3'),"
           " (213, 2, 0, 21301, 4010105, 2, 2, 0, 0, 'Tides hell', '', '', '', '', 2,0,0, 5,0,0, 16,0,0, '3'),"
           " (221, 2, 0, 22101, 4010199, 3, 0, 0, 0, 'Ash', '', '', '', '', 2,0,0, 5,0,0, 16,0,0, '3');"
           "CREATE TABLE chapter_award(id INTEGER, item1 INTEGER, item2 INTEGER, item3 INTEGER, count1 INTEGER,"
           " count2 INTEGER, count3 INTEGER, star1 INTEGER, star2 INTEGER, star3 INTEGER, jingying INTEGER);"
           "INSERT INTO chapter_award VALUES (1, 10001, 10002, 10003, 3, 1, 2, 2, 4, 6, 0),"
           " (2, 10001, 10002, 10003, 1, 1, 1, 2, 4, 6, 0), (3, 10001, 10002, 10003, 1, 1, 1, 1, 2, 3, 0),"
           " (1, 10004, 10002, 10003, 5, 1, 1, 2, 4, 6, 1), (2, 10004, 10002, 10003, 5, 1, 1, 2, 4, 6, 1);"
           "COMMIT;";
}

// The toolkit (layouts, texts, items, a running scene) with the level tables and the managers the level
// screens ask: story, feature locks, tutorials, account, hero, levels.
class LevelScreenFixture : public toolkittest::ToolkitFixture {
protected:
    void SetUp() override {
        toolkittest::ToolkitFixture::SetUp();
        // Adds to the data.db that the toolkit fixture prepared. The flag is reset after the rows
        // are written and before the first manager reads them.
        gametest::makeDbRows(packagePath("data.db"), levelTables());
        Db3Reader::resetCopiedFlag();
        // The level table and the story come before the level managers, whose answers depend on
        // both.
        LevelDb::createInstance();
        story = StoryManager::createInstance();
        LockUiManager::createInstance();
        TutorailManager::createInstance();
        User::createInstance();
        HeroDataCenter::createInstance();
        levels = LevelManager::createInstance();
        challenges = LevelChallengeManager::createInstance();
    }
    void TearDown() override {
        // Nodes go before the managers, since a screen may still ask a manager while it is being
        // destroyed.
        ox::Director::purgeDirector();
        LevelChallengeManager::deleteInstance();
        LevelManager::deleteInstance();
        HeroDataCenter::deleteInstance();
        TutorailManager::deleteInstance();
        LockUiManager::deleteInstance();
        StoryManager::deleteInstance();
        LevelDb::deleteInstance();
        // SetUp makes no save file itself; this covers a test that created one, so that its items
        // do not reach the next test.
        SaveFile::deleteInstance();
        toolkittest::ToolkitFixture::TearDown();
    }

    // Wins the level's first `stars` star conditions (the first is clearing it).
    void clear(unsigned levelId, int stars = 1) {
        // A level the common model lacks is taken for an elite one. Challenge ids such as 201
        // belong to neither model, so their flags are set through the challenge manager instead.
        LevelStory* model = levels->getCommonLevelStory()->isLevelExist(levelId) ? levels->getCommonLevelStory()
                                                                                 : levels->getEliteLevelStory();
        // With stars = 2 this sets flags 0 and 1. With 0 it sets nothing, and the level stays
        // uncleared.
        for (int i = 0; i < stars; ++i)
            model->setConditionState(levelId, i, true);
    }
    // A reference into the shared User instance: what a test changes here is what the screens see.
    AutoRoutingInfo& routing() { return User::getInstance()->getAutoRoutingInfo(); }
    static bool logged(const std::string& category, const std::string& text) {
        // Held in one local, so that begin and end belong to the same list. The match is on the
        // whole line, not on a part of it.
        const std::vector<std::string> lines = ox::EventLog::texts(category);
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
    // A null node counts as not shown, so a missing child needs no check of its own. Just the
    // node's own flag is asked, not its parents.
    static bool shown(const ox::Node* node) { return node && node->isVisible(); }

    // Set from the shared instances in SetUp; they dangle once TearDown has deleted those.
    StoryManager* story = nullptr;
    LevelManager* levels = nullptr;
    LevelChallengeManager* challenges = nullptr;
};

}  // namespace levelscreentest
